// The designer window: layout, toolbar commands, selection and keeping the
// views in step with the document.
#include "ui/designer/designer_window.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QCompleter>
#include <QFile>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QSaveFile>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSplitter>
#include <QStringListModel>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QUndoStack>
#include <QVBoxLayout>
#include <algorithm>

#include "base/ascii.h"
#include "base/caught_error.h"
#include "base/exception.h"
#include "engine/output.h"
#include "engine/storage.h"
#include "expr/script.h"
#include "ui/current_application.h"
#include "ui/designer/expression_editor.h"
#include "ui/designer/free_spot.h"
#include "ui/designer/new_objects.h"
#include "ui/designer/object_list.h"
#include "ui/designer/page_scene.h"
#include "ui/designer/property_panel.h"
#include "ui/designer/scene_units.h"
#include "ui/designer/script_editor.h"
#include "ui/designer/variables_panel.h"
#include "ui/qt_translations.h"
#include "ui/report_preview.h"

namespace korvel::designer {

namespace {

// Zoom presets in ascending order. setZoom clamps to the first and last entries, and zoomStep
// searches this array with lower_bound, so the order must stay ascending.
constexpr double kZoomSteps[] = {0.5, 0.75, 1, 1.25, 1.5, 2, 3, 4};
// The largest size_t, so it can never equal a real band index. It is passed to a scene to mean
// that no band is highlighted there.
constexpr std::size_t kNoBand = static_cast<std::size_t>(-1);
// Filter for both the open and save dialogs. The first entry is the default.
const QString kFileFilter = QStringLiteral("Шаблоны отчётов (*.xml);;Все файлы (*)");

// Formats a zoom factor, for example 0.75 to "75 %". The same text both fills the zoom box items
// and selects among them, so the two uses must keep one format.
QString percent(double zoom) { return QStringLiteral("%1 %").arg(qRound(zoom * 100)); }

// Every error in this window goes through the application's exception display, labelled with a
// class-name string.
void showError(const std::string& className, const std::string& message) {
  ui::currentApplication().showException(className, message);
}

// A new object goes where it covers nothing, not over what is at 0, 0.
template <typename Object>
void placeFreely(const engine::Page& page, std::size_t band, Object& object) {
  // The width handed to freeSpot is the printable width between the margins. For example, a 210 mm
  // page with 20 and 10 mm margins gives 180 mm. The returned point becomes the object's left and
  // top.
  const QPointF at = freeSpot(page.bands[band], page.width - page.marginLeft - page.marginRight,
                              QSizeF(object.width, object.height));
  object.left = at.x();
  object.top = at.y();
}

}  // namespace

// opened_ and openedXml_ capture the template as it arrived. readyToClose compares against
// openedXml_ and rolls back to opened_. programTemplate_ is the caller's template, falling back to
// opened_, and is what restoreProgramTemplate brings back.
DesignerWindow::DesignerWindow(engine::Report& report, QWidget* parent, DesignerSetup setup)
    : QDialog(parent),
      document_(report),
      presenter_([](PreviewDocument& document, QWidget* owner) { document.showModal(owner); }),
      asker_([this](const Question& question) { return askInMessageBox(this, question); }),
      opened_(TemplateContents::of(report)),
      programTemplate_(setup.programTemplate ? std::move(*setup.programTemplate) : opened_),
      openedXml_(engine::saveReport(report)),
      pageTitles_(std::move(setup.pageTitles)),
      templateFile_(std::move(setup.templateFile)) {
  ui::installQtTranslations();
  // These names are what deleteSelected consults to warn before removing an object the program
  // relies on.
  document_.setProgramNames(std::move(setup.programNames));
  setWindowTitle(QStringLiteral("Дизайнер отчёта — %1").arg(QString::fromStdString(report.options.name)));
  setModal(true);
  setSizeGripEnabled(true);

  auto* toolBar = new QToolBar;
  makeToolBar(toolBar);
  auto* editBar = new QToolBar;
  makeEditBar(editBar);

  pageTabs_ = new QTabWidget;
  pageTabs_->setDocumentMode(true);
  // Switching page tabs changes what targetBand and the status line refer to, so the status is
  // refreshed.
  connect(pageTabs_, &QTabWidget::currentChanged, this, [this] { updateStatus(); });

  // Clicking a name in the list selects that object and scrolls it into view. Clicking a band
  // selects the band.
  objectList_ = new ObjectList(document_,
                               {[this](const std::string& name) { selectObject(name); },
                                [this](std::size_t page, std::size_t band) { selectBand(page, band); }},
                               nullptr);
  objectList_->setPageTitles(pageTitles_);
  variables_ = new VariablesPanel(document_, nullptr);
  auto* leftTabs = new QTabWidget;
  leftTabs->addTab(objectList_, QStringLiteral("Объекты"));
  leftTabs->addTab(variables_, QStringLiteral("Переменные"));

  properties_ = new PropertyPanel(document_, nullptr);
  // The panel calls through this lambda, which reads asker_ at call time, so the panel and the
  // window always ask questions the same way.
  properties_->setAsker([this](const Question& question) { return asker_(question); });
  auto* propertyScroll = new QScrollArea;
  propertyScroll->setWidget(properties_);
  propertyScroll->setWidgetResizable(true);
  // The minimum fits the panel's own hint plus a vertical scrollbar and 8 px. That is why the
  // horizontal scrollbar can be turned off below.
  propertyScroll->setMinimumWidth(properties_->minimumSizeHint().width() +
                                  propertyScroll->verticalScrollBar()->sizeHint().width() + 8);
  propertyScroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

  scriptEditor_ = new ScriptEditor;
  scriptEditor_->setScript(report.options.script);
  // Script text reaches the report only through document_.changeScript, so the document's listener
  // and undo stack see it.
  scriptEditor_->setApplier([this](const std::string& script) { document_.changeScript(script); });
  // The editor's check is computed against the report's current pages each time, not against a
  // copy taken here.
  scriptEditor_->setReportCheck([this](const std::vector<std::string>& routines) {
    return missingHandlers(document_.report().pages, routines);
  });
  // One model of procedure names, refilled by scriptChanged, feeds the completers of both event
  // fields.
  routines_ = new QStringListModel(this);
  // Each field gets its own completer over the shared model. The popup is unfiltered and
  // case-insensitive, so every procedure is offered. A field the panel does not return is skipped.
  for (const char* event : {"onBeforePrint", "onAfterPrint"}) {
    auto* completer = new QCompleter(routines_, this);
    completer->setCaseSensitivity(Qt::CaseInsensitive);
    completer->setCompletionMode(QCompleter::UnfilteredPopupCompletion);
    if (QLineEdit* field = properties_->textEditor(event)) field->setCompleter(completer);
  }
  centerTabs_ = new QTabWidget;
  centerTabs_->setTabPosition(QTabWidget::South);
  centerTabs_->addTab(pageTabs_, QStringLiteral("Страницы"));
  centerTabs_->addTab(scriptEditor_, QStringLiteral("Скрипт"));
  // Leaving either centre tab applies any pending property or script edit before the other view is
  // used.
  connect(centerTabs_, &QTabWidget::currentChanged, this, [this] { commitPending(); });

  auto* splitter = new QSplitter(Qt::Horizontal);
  splitter->addWidget(leftTabs);
  splitter->addWidget(centerTabs_);
  splitter->addWidget(propertyScroll);
  splitter->setStretchFactor(0, 0);
  splitter->setStretchFactor(1, 1);
  splitter->setStretchFactor(2, 0);
  // Only the centre column stretches. The side columns start at 280 px and at the property panel's
  // minimum width.
  splitter->setSizes({280, 800, propertyScroll->minimumWidth()});

  status_ = new QLabel;
  status_->setContentsMargins(4, 2, 4, 2);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(4, 4, 4, 4);
  layout->setSpacing(2);
  layout->addWidget(toolBar);
  layout->addWidget(editBar);
  layout->addWidget(splitter, 1);
  layout->addWidget(status_);

  // From here on, every document change is routed to changed(). The destructor clears the listener
  // so no callback reaches a destroyed window.
  document_.setListener([this](const Change& change) { changed(change); });
  // Fills the script editor and the procedure completers from the report before the first paint.
  scriptChanged();
  buildPages();

  // The window starts at 1440×920 px, or at the screen's available size if that is smaller.
  const QRect screen = QApplication::primaryScreen()->availableGeometry();
  resize(std::min(1440, screen.width()), std::min(920, screen.height()));
  updateStatus();
}

DesignerWindow::~DesignerWindow() { document_.setListener({}); }

// Callers pass a QToolBar; the static_cast relies on that.
void DesignerWindow::makeToolBar(QWidget* bar) {
  auto* toolBar = static_cast<QToolBar*>(bar);
  toolBar->setToolButtonStyle(Qt::ToolButtonTextOnly);
  // Shared helper: it sets the shortcut only when one is given and appends it to the tooltip, for
  // example tip + " (Ctrl+O)". It then wires the trigger and returns the action for further setup.
  const auto add = [&](const QString& text, const QKeySequence& key, const QString& tip, auto action) {
    QAction* a = toolBar->addAction(text);
    if (!key.isEmpty()) a->setShortcut(key);
    a->setToolTip(key.isEmpty() ? tip
                                : tip + QStringLiteral(" (") + key.toString(QKeySequence::NativeText) + ')');
    connect(a, &QAction::triggered, this, action);
    return a;
  };
  add(QStringLiteral("Открыть…"), QKeySequence::Open, QStringLiteral("Открыть шаблон из файла"),
      [this] { openFile(); });
  add(QStringLiteral("Сохранить…"), QKeySequence::Save, QStringLiteral("Сохранить шаблон в файл"),
      [this] { saveFile(); });
  toolBar->addSeparator();

  // Fixed captions, the step in the tooltip: a caption naming the step
  // would move every button after it under the pointer.
  QUndoStack& stack = document_.undoStack();
  // One helper serves both undo and redo through member-function pointers. Enabled state and
  // tooltip follow the stack's own signals instead of being polled.
  const auto historyButton = [&](const QString& caption, QList<QKeySequence> keys,
                                 bool (QUndoStack::*can)() const, void (QUndoStack::*canChanged)(bool),
                                 void (QUndoStack::*textChanged)(const QString&), void (QUndoStack::*act)()) {
    QAction* a = toolBar->addAction(caption);
    a->setShortcuts(keys);
    a->setEnabled((stack.*can)());
    a->setToolTip(caption);
    connect(&stack, canChanged, a, &QAction::setEnabled);
    connect(&stack, textChanged, a, [a, caption](const QString& text) {
      // The tooltip names the step the stack would take, for example caption + ": " + text. With
      // nothing to take, the plain caption remains.
      a->setToolTip(text.isEmpty() ? caption : caption + QStringLiteral(": ") + text);
    });
    // Pending property or script edits are applied first, so they reach the document before the
    // stack moves.
    connect(a, &QAction::triggered, this, [this, act] {
      commitPending();
      (document_.undoStack().*act)();
    });
  };
  historyButton(QStringLiteral("Отменить"), {QKeySequence::Undo}, &QUndoStack::canUndo,
                &QUndoStack::canUndoChanged, &QUndoStack::undoTextChanged, &QUndoStack::undo);
  // Redo answers to both Ctrl+Y and Ctrl+Shift+Z.
  historyButton(QStringLiteral("Повторить"),
                {QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)},
                &QUndoStack::canRedo, &QUndoStack::canRedoChanged, &QUndoStack::redoTextChanged,
                &QUndoStack::redo);
  toolBar->addSeparator();

  add(QStringLiteral("Восстановить шаблон"), QKeySequence(),
      QStringLiteral("Вернуть шаблон, каким его подготовила программа; отменяется кнопкой «Отменить»"),
      [this] { restoreProgramTemplate(); });
  toolBar->addSeparator();

  toolBar->addWidget(new QLabel(QStringLiteral(" Масштаб: ")));
  zoomBox_ = new QComboBox;
  // Each preset item carries its factor as data. The "fit width" item is added last with no data,
  // which is how the activated handler tells it apart. The start text selects the 100 % item.
  for (double step : kZoomSteps) zoomBox_->addItem(percent(step), step);
  zoomBox_->setCurrentText(percent(1));
  zoomBox_->addItem(QStringLiteral("По ширине"));
  // An item with no data can only be the fit-width entry.
  connect(zoomBox_, &QComboBox::activated, this, [this](int index) {
    const QVariant zoom = zoomBox_->itemData(index);
    if (zoom.isValid())
      setZoom(zoom.toDouble());
    else
      fitWidth();
  });
  toolBar->addWidget(zoomBox_);
  toolBar->addSeparator();

  add(QStringLiteral("Просмотр"), QKeySequence(Qt::CTRL | Qt::Key_P),
      QStringLiteral("Подготовить и показать отчёт"), [this] { preview(); });
  add(QStringLiteral("Печать"), QKeySequence(), QStringLiteral("Подготовить и напечатать отчёт"),
      [this] { print(); });
  toolBar->addSeparator();
  add(QStringLiteral("Закрыть"), QKeySequence(), QStringLiteral("Вернуться к просмотру"),
      [this] { close(); });
}

void DesignerWindow::makeEditBar(QToolBar* bar) {
  bar->setToolButtonStyle(Qt::ToolButtonTextOnly);
  const auto add = [&](const QString& text, const QKeySequence& key, const QString& tip, auto action) {
    QAction* a = bar->addAction(text);
    if (!key.isEmpty()) a->setShortcut(key);
    a->setToolTip(key.isEmpty() ? tip
                                : tip + QStringLiteral(" (") + key.toString(QKeySequence::NativeText) + ')');
    connect(a, &QAction::triggered, this, action);
    return a;
  };
  // The index i is cast to Tool, so this order has to match that enum. Entry 0 starts checked as
  // the select tool, and setTool checks the action whose index equals the tool's value.
  const std::pair<QString, QString> tools[] = {
      {QStringLiteral("Выбор"), QStringLiteral("Щелчок выбирает объект, рамка или Ctrl+щелчок — несколько")},
      {QStringLiteral("Текст"), QStringLiteral("Нарисуйте мышью прямоугольник нового текста в бэнде")},
      {QStringLiteral("Линия"), QStringLiteral("Нарисуйте мышью новую линию в бэнде")}};
  for (std::size_t i = 0; i < std::size(tools); ++i) {
    QAction* a =
        add(tools[i].first, QKeySequence(), tools[i].second, [this, i] { setTool(static_cast<Tool>(i)); });
    a->setCheckable(true);
    a->setChecked(i == 0);
    toolActions_.push_back(a);
  }
  bar->addSeparator();
  add(QStringLiteral("Копировать"), QKeySequence::Copy, QStringLiteral("Копировать выбранные объекты"),
      [this] { copySelected(); });
  add(QStringLiteral("Вставить"), QKeySequence::Paste, QStringLiteral("Вставить скопированные объекты"),
      [this] { paste(); });
  add(QStringLiteral("Дублировать"), QKeySequence(Qt::CTRL | Qt::Key_D),
      QStringLiteral("Копия выбранных объектов рядом с ними"), [this] { duplicateSelected(); });
  add(QStringLiteral("Удалить"), QKeySequence(), QStringLiteral("Удалить выбранные объекты (Delete)"),
      [this] { deleteSelected(); });
  bar->addSeparator();
  expressionAction_ = add(QStringLiteral("ƒx Выражение…"), QKeySequence(),
                          QStringLiteral("Построить выражение из полей, переменных и функций и вставить его "
                                         "в текст выбранного объекта"),
                          [this] { editExpression(); });
  bar->addSeparator();

  auto* arrangeMenu = new QMenu(this);
  const Arrangement arrangements[] = {
      Arrangement::Lefts,         Arrangement::Rights,      Arrangement::Tops,      Arrangement::Bottoms,
      Arrangement::CentresAcross, Arrangement::CentresDown, Arrangement::SameWidth, Arrangement::SameHeight,
      Arrangement::SpreadAcross,  Arrangement::SpreadDown};
  for (Arrangement how : arrangements) {
    // Separators split the menu into three groups: edges and centres, equal sizes, and spreading.
    if (how == Arrangement::SameWidth || how == Arrangement::SpreadAcross) arrangeMenu->addSeparator();
    connect(arrangeMenu->addAction(arrangementCaption(how)), &QAction::triggered, this,
            [this, how] { arrange(how); });
  }
  auto* arrangeButton = new QToolButton;
  arrangeButton->setText(QStringLiteral("Выравнивание"));
  arrangeButton->setToolTip(
      QStringLiteral("Выровнять выбранные объекты по первому из них или распределить их"));
  arrangeButton->setMenu(arrangeMenu);
  arrangeButton->setPopupMode(QToolButton::InstantPopup);
  bar->addWidget(arrangeButton);

  // The grid action is checkable, so triggered delivers its new state straight to setSnapToGrid.
  // The tooltip shows kStepMm to one decimal.
  QAction* grid = add(QStringLiteral("Сетка"), QKeySequence(),
                      QStringLiteral("Перетаскивание шагами по %1 мм; выключите для точной установки")
                          .arg(kStepMm, 0, 'f', 1),
                      [this](bool on) { setSnapToGrid(on); });
  grid->setCheckable(true);
  grid->setChecked(snapToGrid_);
}

// Throws away every page view and scene and makes new ones from the report. This keeps the current
// tab where possible and applies the window's zoom, snap and callbacks to each new view.
void DesignerWindow::buildPages() {
  // currentIndex is -1 when no tabs exist, so the remembered index is never negative.
  const int current = std::max(0, pageTabs_->currentIndex());
  // Views are removed and deleted before the scenes they show.
  while (pageTabs_->count() > 0) {
    QWidget* view = pageTabs_->widget(0);
    pageTabs_->removeTab(0);
    delete view;
  }
  for (PageScene* scene : scenes_) delete scene;
  scenes_.clear();
  views_.clear();
  const auto& pages = document_.report().pages;
  for (std::size_t p = 0; p < pages.size(); ++p) {
    auto* scene =
        new PageScene(document_, p,
                      {[this](const std::string& name, bool adding) { objectPressed(name, adding); },
                       [this](std::size_t page, std::size_t band, bool adding) {
                         // Drawing or adding to the selection keeps what is selected.
                         if (!adding && tool_ == Tool::Select) selectBand(page, band);
                       },
                       [this](std::size_t page, std::size_t band, double height) {
                         // A band resize changes only the height; the band's grows flag is passed
                         // back unchanged.
                         const engine::Band& b = document_.report().pages.at(page).bands.at(band);
                         document_.changeBand(page, band, height, b.grows);
                       },
                       [this](std::size_t page, std::size_t band, const QRectF& mm, bool adding) {
                         bandDragged(page, band, mm, adding);
                       }},
                      this);
    scene->setSnapToGrid(snapToGrid_);
    // Arrow keys step or resize the selection, Delete removes it, and zoom requests move through
    // the presets.
    auto* view = new PageView(scene,
                              {[this](double dx, double dy, bool resize) { stepSelected(dx, dy, resize); },
                               [this] { deleteSelected(); }, [this](int steps) { zoomStep(steps); }},
                              nullptr);
    // New views take the current zoom, so rebuilding pages does not reset it.
    view->setTransform(QTransform::fromScale(zoom_, zoom_));
    view->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(view, &QWidget::customContextMenuRequested, this,
            [this, p](const QPoint& at) { showPageMenu(p, at); });
    scenes_.push_back(scene);
    views_.push_back(view);
    // The caption is the page name, plus " — title" for each pageTitles_ entry that matches it
    // case-insensitively. For example, page "Page1" with entry {"page1", "Invoice"} becomes "Page1
    // — Invoice".
    QString caption = QString::fromStdString(pages[p].name);
    for (const auto& [page, title] : pageTitles_)
      if (equalsIgnoringCase(page, pages[p].name))
        caption += QStringLiteral(" — ") + QString::fromStdString(title);
    pageTabs_->addTab(view, caption);
  }
  // The tab is clamped to the last one that exists. With no pages this passes -1, which leaves no
  // tab current.
  pageTabs_->setCurrentIndex(std::min(current, pageTabs_->count() - 1));
}

// Single entry point for document changes. Each kind refreshes only the views it affects, and the
// status line is always updated last.
void DesignerWindow::changed(const Change& change) {
  switch (change.kind) {
    case Change::Object: {
      const auto place = document_.find(change.name);
      // The old name lets the scene find the item it drew before a rename.
      if (place && place->page < scenes_.size())
        scenes_[place->page]->syncObject(change.oldName, document_.object(*place));
      if (change.name != change.oldName) {
        properties_->objectRenamed(change.oldName, change.name);
        // Renames are matched case-insensitively, as names are everywhere else here, so the
        // selection follows the object.
        if (equalsIgnoringCase(selectedObject_, change.oldName)) selectedObject_ = change.name;
        for (std::string& name : selection_)
          if (equalsIgnoringCase(name, change.oldName)) name = change.name;
        objectList_->reload();
        showSelection();
      }
      properties_->reload();
      break;
    }
    case Change::Page:
      if (change.page < scenes_.size()) scenes_[change.page]->rebuild();
      objectList_->reload();
      // Objects that disappeared with a page change leave the selection. The first survivor
      // becomes the primary object.
      std::erase_if(selection_, [this](const std::string& name) { return !document_.find(name); });
      selectedObject_ = selection_.empty() ? std::string() : selection_.front();
      showSelection();
      properties_->reload();
      break;
    case Change::Variables:
      variables_->reload();
      break;
    case Change::Script:
      scriptChanged();
      break;
    case Change::Report:
      // A whole new report invalidates every selection and page index, so all of it is reset
      // before the pages are rebuilt.
      selectedObject_.clear();
      selection_.clear();
      bandSelected_ = false;
      buildPages();
      objectList_->reload();
      variables_->reload();
      properties_->showNothing();
      setWindowTitle(QStringLiteral("Дизайнер отчёта — %1")
                         .arg(QString::fromStdString(document_.report().options.name)));
      break;
  }
  updateStatus();
}

void DesignerWindow::selectObject(const std::string& name, bool reveal) {
  // Commits first, so an edit still open in the panel lands on the object it was made for, before
  // the panel switches.
  commitPending();
  const auto place = document_.find(name);
  // An unknown name clears the selection instead of leaving a stale one.
  if (!place) return clearSelection();
  // The document's own spelling of the name is stored, not the caller's, since lookups are
  // case-insensitive.
  selectedObject_ = engine::objectName(document_.object(*place));
  selection_ = {selectedObject_};
  selectedPage_ = place->page;
  selectedBand_ = place->band;
  bandSelected_ = false;
  // The tab is switched only when it differs, avoiding a redundant currentChanged signal.
  if (pageTabs_->currentIndex() != static_cast<int>(place->page))
    pageTabs_->setCurrentIndex(static_cast<int>(place->page));
  showSelection();
  properties_->showObject(selectedObject_);
  if (reveal) revealSelection();
  updateStatus();
}

// Selecting a band drops any object selection. The two are exclusive, and bandSelected_ says which
// one applies.
void DesignerWindow::selectBand(std::size_t page, std::size_t band) {
  commitPending();
  selectedObject_.clear();
  selection_.clear();
  selectedPage_ = page;
  selectedBand_ = band;
  bandSelected_ = true;
  if (pageTabs_->currentIndex() != static_cast<int>(page)) pageTabs_->setCurrentIndex(static_cast<int>(page));
  showSelection();
  properties_->showBand(page, band);
  revealSelection();
  updateStatus();
}

void DesignerWindow::clearSelection() {
  commitPending();
  selectedObject_.clear();
  selection_.clear();
  bandSelected_ = false;
  showSelection();
  properties_->showNothing();
  updateStatus();
}

// Only the selected page's scene receives the names and the band. Every other scene is told to
// show nothing, so highlights never appear on two pages at once.
void DesignerWindow::showSelection() {
  for (std::size_t p = 0; p < scenes_.size(); ++p) {
    const bool here = p == selectedPage_;
    scenes_[p]->showSelection(here ? selection_ : std::vector<std::string>(),
                              here && bandSelected_ ? selectedBand_ : kNoBand);
  }
  // The object list is only told about a real selection. After clearing, it keeps whatever it last
  // showed.
  if (!selectedObject_.empty() || bandSelected_)
    objectList_->showSelection(selectedObject_, selectedPage_, selectedBand_);
}

// Scrolls the active view so the selected object, or else the selected band, is in sight with a 20
// px margin.
void DesignerWindow::revealSelection() {
  if (selectedPage_ >= scenes_.size()) return;
  QGraphicsItem* item = nullptr;
  if (!selectedObject_.empty())
    item = scenes_[selectedPage_]->item(selectedObject_);
  else if (bandSelected_)
    item = scenes_[selectedPage_]->bandItem(selectedBand_);
  if (item) views_[selectedPage_]->ensureVisible(item, 20, 20);
}

void DesignerWindow::updateStatus() {
  // The expression button is refreshed here because every selection change ends in updateStatus.
  if (expressionAction_) expressionAction_->setEnabled(expressionTarget() != nullptr);
  QString text;
  // Priority: several objects, then one object, then a band, then the usage hint. The zoom is
  // appended in every case.
  if (selection_.size() > 1) {
    text = QStringLiteral("Выбрано объектов: %1 — перетаскивание двигает их вместе").arg(selection_.size());
  } else if (const auto place = selectedObject_.empty() ? std::nullopt : document_.find(selectedObject_)) {
    std::visit(
        [&](const auto& o) {
          text = QStringLiteral("%1 — слева %2 мм, сверху %3 мм, %4 × %5 мм")
                     .arg(QString::fromStdString(o.name))
                     .arg(o.left, 0, 'f', 2)
                     .arg(o.top, 0, 'f', 2)
                     .arg(o.width, 0, 'f', 2)
                     .arg(o.height, 0, 'f', 2);
        },
        document_.object(*place));
  } else if (bandSelected_) {
    const engine::Band& band = document_.report().pages.at(selectedPage_).bands.at(selectedBand_);
    text = QStringLiteral("Бэнд %1 — высота %2 мм")
               .arg(QString::fromStdString(band.name))
               .arg(band.height, 0, 'f', 2);
  } else {
    text = QStringLiteral(
               "Щелчок выбирает объект, Ctrl+щелчок или рамка — несколько; стрелки двигают на %1 мм, "
               "Shift+стрелки меняют размер")
               .arg(kStepMm, 0, 'f', 1);
  }
  status_->setText(text + QStringLiteral("     Масштаб %1").arg(percent(zoom_)));
}

// Returns where new objects go: the selected object's or band's place, otherwise band 0 of the
// current tab. For example, nothing selected on tab 2 gives {2, 0}.
std::pair<std::size_t, std::size_t> DesignerWindow::targetBand() const {
  if (!selectedObject_.empty() || bandSelected_) return {selectedPage_, selectedBand_};
  return {static_cast<std::size_t>(std::max(0, pageTabs_->currentIndex())), 0};
}

void DesignerWindow::addNew(std::size_t page, std::size_t band, engine::BandObject object) {
  // The name is read before the object is moved into the document.
  const std::string name = engine::objectName(object);
  document_.addObject(page, band, std::move(object));
  selectObject(name);
}

void DesignerWindow::addText() {
  const auto& pages = document_.report().pages;
  const auto [page, band] = targetBand();
  // A page without bands has nowhere to hold an object, so the user is told and nothing is added.
  if (page >= pages.size() || pages[page].bands.empty())
    return showError("EReportError", "На странице нет бэндов, в которые можно добавить объект");
  engine::TextObject text = newText(document_, pages[page].bands[band]);
  placeFreely(pages[page], band, text);
  addNew(page, band, std::move(text));
}

void DesignerWindow::addLine() {
  const auto& pages = document_.report().pages;
  const auto [page, band] = targetBand();
  if (page >= pages.size() || pages[page].bands.empty())
    return showError("EReportError", "На странице нет бэндов, в которые можно добавить объект");
  engine::LineObject line = newLine(document_, pages[page].bands[band]);
  placeFreely(pages[page], band, line);
  addNew(page, band, std::move(line));
}

// Keeps the checked tool button and every view's cursor in line with tool_. A drawing tool shows a
// cross cursor.
void DesignerWindow::setTool(Tool tool) {
  tool_ = tool;
  for (std::size_t i = 0; i < toolActions_.size(); ++i)
    toolActions_[i]->setChecked(static_cast<std::size_t>(tool) == i);
  for (PageView* view : views_)
    view->viewport()->setCursor(tool == Tool::Select ? Qt::ArrowCursor : Qt::CrossCursor);
}

void DesignerWindow::setSnapToGrid(bool snap) {
  snapToGrid_ = snap;
  for (PageScene* scene : scenes_) scene->setSnapToGrid(snap);
}

// With the adding modifier the object toggles in or out. Without it, pressing an object that is
// already selected keeps the whole group, so the group can be dragged together.
void DesignerWindow::objectPressed(const std::string& name, bool adding) {
  if (adding)
    toggleObject(name);
  else if (!std::ranges::any_of(selection_,
                                [&](const std::string& n) { return equalsIgnoringCase(n, name); }))
    selectObject(name, false);
}

// Toggling starts a fresh selection when the object lies on another page. For example, {A, B} with
// B toggled becomes {A}, and with C toggled becomes {A, B, C}.
void DesignerWindow::toggleObject(const std::string& name) {
  const auto place = document_.find(name);
  if (!place) return;
  std::vector<std::string> names = place->page == selectedPage_ ? selection_ : std::vector<std::string>();
  const std::string own = engine::objectName(document_.object(*place));
  // erase_if returning 0 means the object was not selected, so it is added instead.
  if (std::erase_if(names, [&](const std::string& n) { return equalsIgnoringCase(n, own); }) == 0)
    names.push_back(own);
  selectObjects(names);
}

// The first name becomes the primary object and fixes the page. Later names are kept only if they
// exist on that same page.
void DesignerWindow::selectObjects(const std::vector<std::string>& names) {
  if (names.size() <= 1) return names.empty() ? clearSelection() : selectObject(names.front(), false);
  selectObject(names.front(), false);
  for (std::size_t i = 1; i < names.size(); ++i) {
    const auto place = document_.find(names[i]);
    if (place && place->page == selectedPage_)
      selection_.push_back(engine::objectName(document_.object(*place)));
  }
  showSelection();
  updateStatus();
}

// With a drawing tool, the drag rectangle becomes a new text or line, and the tool falls back to
// Select. With Select, it is a rubber band over this band's objects.
void DesignerWindow::bandDragged(std::size_t page, std::size_t band, const QRectF& mm, bool adding) {
  const auto& bands = document_.report().pages.at(page).bands;
  if (tool_ != Tool::Select) {
    const Tool tool = tool_;
    setTool(Tool::Select);
    // With snapping on, each corner snaps separately, so the drawn size is a whole number of
    // steps.
    const QRectF box = snapToGrid_ ? QRectF(QPointF(snapToStep(mm.left()), snapToStep(mm.top())),
                                            QPointF(snapToStep(mm.right()), snapToStep(mm.bottom())))
                                   : mm;
    if (tool == Tool::Text)
      addNew(page, band, drawnText(newText(document_, bands.at(band)), box));
    else
      addNew(page, band, drawnLine(newLine(document_, bands.at(band)), box));
    return;
  }
  // A click without a drag gives an empty rectangle and changes nothing.
  if (mm.isEmpty()) return;
  // With the adding modifier on the same page, the rubber band extends the current selection.
  std::vector<std::string> names = adding && selectedPage_ == page ? selection_ : std::vector<std::string>();
  for (const auto& object : bands.at(band).objects) {
    QRectF box = rectOf(object);
    // A zero-extent rectangle has no area, and QRectF::intersects needs a non-empty overlap.
    // Growing it to 0.01 mm lets a thin line be caught.
    box.setSize(box.size().expandedTo(QSizeF(0.01, 0.01)));  // lines have no width across
    const std::string& name = engine::objectName(object);
    if (box.intersects(mm) && std::ranges::find(names, name) == names.end()) names.push_back(name);
  }
  // A rubber band that catches nothing leaves the selection as it was.
  if (!names.empty()) selectObjects(names);
}

void DesignerWindow::deleteSelected() {
  // Objects named by the program trigger a confirmation. One such object alone gets a question
  // naming its use; any other case lists all of them with the total count.
  if (selection_.empty()) return;
  QStringList used;
  QString uses;
  for (const std::string& name : selection_)
    if (const ProgramName* program = document_.programName(name)) {
      used << QStringLiteral("«%1»").arg(QString::fromStdString(name));
      uses = QString::fromStdString(program->use);
    }
  if (used.size() == 1 && selection_.size() == 1) {
    const Question question{
        QStringLiteral("Объект %1 нужен программе: %2.\nБез него это перестанет работать, а подготовка "
                       "накладной может завершиться ошибкой.\n\nУдалить объект?")
            .arg(used.front(), uses),
        QStringLiteral("Удалить"), QStringLiteral("Не удалять")};
    if (asker_(question) != Answer::Yes) return;
  } else if (!used.isEmpty()) {
    const Question question{
        QStringLiteral("Среди удаляемых есть объекты, нужные программе: %1.\nБез них подготовка накладной "
                       "может завершиться ошибкой.\n\nУдалить выбранные объекты (%2)?")
            .arg(used.join(QStringLiteral(", ")))
            .arg(selection_.size()),
        QStringLiteral("Удалить"), QStringLiteral("Не удалять")};
    if (asker_(question) != Answer::Yes) return;
  }
  // Deleting fires Page changes that prune selection_, so the loop runs over a copy.
  const std::vector<std::string> names = selection_;
  // All deletions form one undo step, so one Undo brings back every object.
  document_.beginStep(QStringLiteral("Удаление объектов (%1)").arg(names.size()));
  for (const std::string& name : names) document_.deleteObject(name);
  document_.endStep();
}

// Copies each selected object with the place it came from. pasteObjects uses that place to choose
// a band and decide on an offset.
std::vector<std::pair<ObjectPlace, engine::BandObject>> DesignerWindow::selectionCopy() {
  std::vector<std::pair<ObjectPlace, engine::BandObject>> copied;
  for (const std::string& name : selection_)
    if (const auto place = document_.find(name)) copied.emplace_back(*place, document_.object(*place));
  return copied;
}

void DesignerWindow::copySelected() {
  // Copying with nothing selected keeps the previous clipboard.
  if (!selection_.empty()) clipboard_ = selectionCopy();
}

void DesignerWindow::paste() {
  pasteObjects(clipboard_, false, QStringLiteral("Вставка объектов (%1)").arg(clipboard_.size()));
}

void DesignerWindow::duplicateSelected() {
  const auto copied = selectionCopy();
  pasteObjects(copied, true, QStringLiteral("Дублирование объектов (%1)").arg(copied.size()));
}

// Pastes onto the current tab, all as one undo step, and then selects the new objects.
void DesignerWindow::pasteObjects(const std::vector<std::pair<ObjectPlace, engine::BandObject>>& objects,
                                  bool aside, const QString& label) {
  if (objects.empty()) return;
  const auto& pages = document_.report().pages;
  const std::size_t page = static_cast<std::size_t>(std::max(0, pageTabs_->currentIndex()));
  if (page >= pages.size() || pages[page].bands.empty()) return;
  std::vector<std::string> names;
  document_.beginStep(label);
  for (const auto& [from, original] : objects) {
    // Band choice: a selected band on this page wins, then the source band if it is on this page
    // and still exists, else band 0. For example, an object copied from page 0, band 2, pasted on
    // page 1 with no band selected lands in band 0.
    std::size_t band = bandSelected_ && selectedPage_ == page                      ? selectedBand_
                       : from.page == page && from.band < pages[page].bands.size() ? from.band
                                                                                   : 0;
    const bool sameBand = from.page == page && from.band == band;
    engine::BandObject object = original;
    std::visit(
        [&](auto& o) {
          // Each copy gets a free name built from the original's stem, so pasting never clashes
          // with existing names.
          o.name = document_.freeName(nameStem(o.name));
          // Duplicates, and pastes back into the source band, shift by kPasteAsideMm on both axes
          // so they do not cover the original.
          if (aside || sameBand) {
            o.left = roundMm(o.left + kPasteAsideMm);
            o.top = roundMm(o.top + kPasteAsideMm);
          }
        },
        object);
    names.push_back(engine::objectName(object));
    document_.addObject(page, band, std::move(object));
  }
  document_.endStep();
  selectObjects(names);
}

// Collects (before, after) pairs for the selection. Aligning needs two objects and spreading needs
// three. The result is recorded as a single change.
void DesignerWindow::arrange(Arrangement how) {
  std::vector<std::pair<engine::BandObject, engine::BandObject>> changes;
  for (const std::string& name : selection_)
    if (const auto place = document_.find(name))
      changes.emplace_back(document_.object(*place), document_.object(*place));
  const bool spread = how == Arrangement::SpreadAcross || how == Arrangement::SpreadDown;
  if (changes.size() < (spread ? 3u : 2u)) return;
  std::vector<engine::BandObject> objects;
  for (const auto& change : changes) objects.push_back(change.first);
  arrangeObjects(objects, how);
  for (std::size_t i = 0; i < changes.size(); ++i) changes[i].second = objects[i];
  document_.changeObjects(changes, arrangementCaption(how));
}

void DesignerWindow::restoreProgramTemplate() {
  // Pending edits are applied first, so they become part of the history that Restore can be undone
  // against.
  commitPending();
  document_.restore(programTemplate_, QStringLiteral("Восстановление шаблона программы"));
}

// Escape is always consumed, so QDialog never turns it into reject. Instead it applies pending
// edits, returns focus from a panel to the page, or clears the selection.
void DesignerWindow::keyPressEvent(QKeyEvent* event) {
  if (event->key() != Qt::Key_Escape) return QDialog::keyPressEvent(event);
  event->accept();
  QWidget* focus = focusWidget();  // this window's, active or not
  const bool inPanel = focus && (properties_->isAncestorOf(focus) || variables_->isAncestorOf(focus));
  if (focus && scriptEditor_->isAncestorOf(focus)) {
    commitPending();  // the script stays in view, its text applied
  } else if (inPanel) {
    commitPending();
    if (QWidget* view = pageTabs_->currentWidget()) view->setFocus(Qt::ShortcutFocusReason);
  } else if (!selectedObject_.empty() || bandSelected_) {
    clearSelection();
  }
}

void DesignerWindow::done(int result) {
  // Every close goes through readyToClose, and the dialog stays open if that refuses.
  if (readyToClose()) QDialog::done(result);
}

// An unchanged serialized template closes at once. Cancel keeps the window open. "Don't apply"
// rolls back to the template as opened. "Apply" closes only if the report still prepares.
bool DesignerWindow::readyToClose() {
  commitPending();
  if (engine::saveReport(document_.report()) == openedXml_) return true;
  const Question question{QStringLiteral("Шаблон изменён. Применить изменения к накладной?"),
                          QStringLiteral("Применить"), QStringLiteral("Не применять"), true};
  switch (asker_(question)) {
    case Answer::Cancel:
      return false;
    case Answer::No:
      document_.restore(opened_, QStringLiteral("Отказ от изменений"));
      return true;
    case Answer::Yes:
      break;
  }
  return preparesOrSays();
}

// Runs a trial preparation. On failure it explains what went wrong and returns false, which keeps
// the designer open.
bool DesignerWindow::preparesOrSays() {
  try {
    document_.report().trialPrepare();
    return true;
  } catch (const std::exception& error) {
    showError("EReportError",
              std::string("Накладная по изменённому шаблону не готовится: ") + error.what() +
                  "\nДизайнер остаётся открытым: исправьте шаблон, отмените изменения кнопкой «Отменить» "
                  "или верните шаблон программы кнопкой «Восстановить шаблон».");
    return false;
  }
}

// Moves or resizes every selected object by the given millimetres and records one change for all
// of them. Names that no longer resolve are skipped.
void DesignerWindow::stepSelected(double dxMm, double dyMm, bool resize) {
  std::vector<std::pair<engine::BandObject, engine::BandObject>> changes;
  for (const std::string& name : selection_) {
    const auto place = document_.find(name);
    if (!place) continue;
    const engine::BandObject before = document_.object(*place);
    engine::BandObject after = before;
    std::visit(
        [&](auto& o) {
          if (resize) {
            // Sizes stop at zero. For example, width 10 with dx -12 gives 0, not -2.
            o.width = roundMm(std::max(0.0, o.width + dxMm));
            o.height = roundMm(std::max(0.0, o.height + dyMm));
          } else {
            o.left = roundMm(o.left + dxMm);
            o.top = roundMm(o.top + dyMm);
          }
        },
        after);
    // For a line, the dimension across its direction is put back from before, so it stays zero.
    if (auto* line = std::get_if<engine::LineObject>(&after); line && resize) {
      // A line keeps its zero extent across its direction.
      if (line->direction == engine::LineDirection::Horizontal)
        line->height = std::get<engine::LineObject>(before).height;
      else
        line->width = std::get<engine::LineObject>(before).width;
    }
    changes.emplace_back(before, after);
  }
  if (changes.empty()) return;
  // A single change is labelled with the primary object's name, otherwise with the count.
  const QString what = changes.size() == 1 ? QString::fromStdString(selectedObject_)
                                           : QStringLiteral("объектов (%1)").arg(changes.size());
  document_.changeObjects(changes, resize ? QStringLiteral("Изменение размера %1").arg(what)
                                          : QStringLiteral("Перемещение %1").arg(what));
}

void DesignerWindow::setZoom(double zoom) {
  // Any zoom, including fit-width results, is held to the preset range. For example, 5 becomes 4
  // and 0.3 becomes 0.5.
  zoom_ = std::clamp(zoom, kZoomSteps[0], kZoomSteps[std::size(kZoomSteps) - 1]);
  for (PageView* view : views_) view->setTransform(QTransform::fromScale(zoom_, zoom_));
  // On this non-editable box, the shown item changes only when the percent text matches a preset.
  zoomBox_->setCurrentText(percent(zoom_));
  revealSelection();
  updateStatus();
}

// Fits the current page to the viewport by dividing viewport pixels by scene width. For example,
// 900 px over 1000 gives 0.9. The box then shows the fit-width item.
void DesignerWindow::fitWidth() {
  const int current = std::max(0, pageTabs_->currentIndex());
  if (static_cast<std::size_t>(current) >= views_.size()) return;
  PageView* view = views_[static_cast<std::size_t>(current)];
  const double paper = view->sceneRect().width();
  if (paper > 0) setZoom(view->viewport()->width() / paper);
  zoomBox_->setCurrentText(QStringLiteral("По ширине"));
}

void DesignerWindow::zoomStep(int steps) {
  const auto* begin = std::begin(kZoomSteps);
  const auto* end = std::end(kZoomSteps);
  // Finds the preset at or just above the current zoom. The epsilon keeps a zoom a hair above a
  // preset from counting as the next one. For example, 1.1 lands on 1.25, and a step of -1 gives
  // 1.0.
  const auto* at = std::lower_bound(begin, end, zoom_ - 1e-9);
  // The index is clamped, so stepping past either end stays on the first or last preset.
  const std::ptrdiff_t index = std::clamp<std::ptrdiff_t>((at - begin) + steps, 0, (end - begin) - 1);
  setZoom(kZoomSteps[index]);
}

// An expression can go only into a single selected text object that is not literal. Anything else
// returns null and disables the button.
const engine::TextObject* DesignerWindow::expressionTarget() {
  if (selection_.size() != 1) return nullptr;
  const auto place = document_.find(selectedObject_);
  if (!place) return nullptr;
  const auto* text = std::get_if<engine::TextObject>(&document_.object(*place));
  return text && !text->literal ? text : nullptr;
}

void DesignerWindow::editExpression() {
  commitPending();
  if (!expressionTarget()) return;
  ExpressionEditor editor(document_.report(), this);
  if (editor.exec() == QDialog::Accepted) insertExpression(editor.bracketed());
}

// Inserts at the panel's cursor if the panel shows the target, otherwise at the end. For example,
// "Sum: " with the cursor at 5 and "[X]" gives "Sum: [X]", with the cursor left at 8.
bool DesignerWindow::insertExpression(const QString& bracketed) {
  commitPending();
  const engine::TextObject* target = expressionTarget();
  if (!target) return false;
  QStringList lines;
  for (const std::string& line : target->lines) lines << QString::fromStdString(line);
  // Lines are joined with '\n' so cursor positions in the panel's text box map onto this string.
  QString text = lines.join(QLatin1Char('\n'));  // as the text box holds it
  QPlainTextEdit* box = properties_->textEdit();
  const bool boxShowsTarget = equalsIgnoringCase(properties_->objectName(), target->name);
  const qsizetype at =
      boxShowsTarget ? std::clamp<qsizetype>(box->textCursor().position(), 0, text.size()) : text.size();
  text.insert(at, bracketed);
  engine::TextObject after = *target;
  after.setText(text.toStdString());
  document_.changeObject(*target, after, QStringLiteral("Вставка выражения"));
  if (boxShowsTarget) {
    QTextCursor cursor = box->textCursor();
    // The cursor position is clamped to the box's current text, in case the box holds less than
    // the computed position.
    cursor.setPosition(
        static_cast<int>(std::min<qsizetype>(at + bracketed.size(), box->toPlainText().size())));
    box->setTextCursor(cursor);
  }
  return true;
}

// Finds the first object, in band order, under the click. It selects that object unless it is
// already selected, and offers a menu only for a single text object.
void DesignerWindow::showPageMenu(std::size_t page, const QPoint& at) {
  const QList<QGraphicsItem*> under = views_.at(page)->items(at);
  for (const engine::Band& band : document_.report().pages.at(page).bands)
    for (const engine::BandObject& object : band.objects) {
      const std::string& name = engine::objectName(object);
      if (!under.contains(scenes_.at(page)->item(name))) continue;
      if (std::find(selection_.begin(), selection_.end(), name) == selection_.end())
        selectObject(name, false);
      // Even without a menu, the search ends at the first object hit.
      if (selection_.size() != 1 || !std::holds_alternative<engine::TextObject>(object)) return;
      QMenu menu(this);
      if (expressionTarget())
        connect(menu.addAction(QStringLiteral("ƒx Выражение…")), &QAction::triggered, this,
                [this] { editExpression(); });
      connect(menu.addAction(QStringLiteral("Обработчик «Перед печатью»")), &QAction::triggered, this,
              [this] { editHandler(true); });
      connect(menu.addAction(QStringLiteral("Обработчик «После печати»")), &QAction::triggered, this,
              [this] { editHandler(false); });
      menu.exec(views_.at(page)->viewport()->mapToGlobal(at));
      return;
    }
}

// Flushes both editors that hold unapplied text: the property panel first, then the script.
void DesignerWindow::commitPending() {
  properties_->commitPending();
  scriptEditor_->apply();
}

// Reloads the editor and refills the procedure completer from the document's script.
void DesignerWindow::scriptChanged() {
  scriptEditor_->setScript(document_.report().options.script);
  QStringList names;
  try {
    for (const std::string& routine :
         expr::routineNames(*expr::parseScript(document_.report().options.script)))
      names << QString::fromStdString(routine);
  } catch (const expr::ScriptError&) {
    // A script that does not parse offers no procedures; the check shows why.
  }
  routines_->setStringList(names);
}

// Opens or creates the object's print handler. An empty handler name becomes the object's name
// plus a suffix, for example "Total" becomes "TotalOnBeforePrint". The object change and the added
// procedure share one undo step.
void DesignerWindow::editHandler(bool beforePrint) {
  commitPending();
  if (selection_.size() != 1) return;
  const auto place = document_.find(selectedObject_);
  if (!place) return;
  const auto* text = std::get_if<engine::TextObject>(&document_.object(*place));
  if (!text) return;
  std::string handler = beforePrint ? text->onBeforePrint : text->onAfterPrint;
  document_.beginStep(QStringLiteral("Обработчик объекта %1").arg(QString::fromStdString(text->name)));
  if (handler.empty()) {
    handler = text->name + (beforePrint ? "OnBeforePrint" : "OnAfterPrint");
    engine::TextObject after = *text;
    (beforePrint ? after.onBeforePrint : after.onAfterPrint) = handler;
    document_.changeObject(*text, after, QStringLiteral("Обработчик"));
  }
  scriptEditor_->addProcedure(handler);
  document_.endStep();
  // The script tab is shown before jumping to the handler's line, column 1.
  centerTabs_->setCurrentWidget(scriptEditor_);
  scriptEditor_->goTo(scriptEditor_->lineOf(handler), 1);
}

// Called only from catch blocks here; it describes the exception being handled.
void DesignerWindow::reportError(const std::string& context) {
  const CaughtError error = describeCurrentException();
  showError(error.className, context + error.message);
}

// Pending edits are applied so the preview matches what is on screen. Any failure while preparing
// or showing is reported, not thrown.
void DesignerWindow::preview() {
  commitPending();
  try {
    engine::Report& report = document_.report();
    const engine::PreparedReport prepared = report.prepare();
    ui::ReportPreview document(prepared, report.options.printer);
    presenter_(document, this);
  } catch (...) {
    reportError("Отчёт не подготовлен: ");
  }
}

// Prepares a fresh report for printing; any failure is reported, not thrown.
void DesignerWindow::print() {
  commitPending();
  try {
    engine::Report& report = document_.report();
    engine::printReport(report.prepare(), report.options.printer);
  } catch (...) {
    reportError("Отчёт не напечатан: ");
  }
}

// Serializes the template first, so a template that cannot be saved never touches the file.
bool DesignerWindow::saveTo(const std::string& path) {
  commitPending();
  std::string xml;
  try {
    xml = engine::saveReport(document_.report());
  } catch (...) {
    reportError();
    return false;
  }
  // Written aside and renamed, so a failed save leaves the old file whole.
  QSaveFile file(QString::fromStdString(path));
  if (!file.open(QIODevice::WriteOnly) ||
      file.write(xml.data(), static_cast<qint64>(xml.size())) != static_cast<qint64>(xml.size()) ||
      !file.commit()) {
    showError("EInOutError",
              "Не удалось сохранить шаблон в файл «" + path + "»: " + file.errorString().toStdString());
    return false;
  }
  // Marking the stack clean is what lets openFrom skip its "save first?" question.
  document_.undoStack().setClean();
  return true;
}

// Unsaved edits are judged by the undo stack's clean state, not by comparing XML. Choosing Save
// runs the save dialog, and a cancelled or failed save stops the open.
bool DesignerWindow::openFrom(const std::string& path) {
  commitPending();
  if (!document_.undoStack().isClean()) {
    const Question question{
        QStringLiteral("Шаблон изменён и не сохранён. Сохранить его в файл перед тем, как "
                       "открыть другой?"),
        QStringLiteral("Сохранить…"), QStringLiteral("Не сохранять"), true};
    const Answer answer = asker_(question);
    if (answer == Answer::Cancel || (answer == Answer::Yes && !saveFile())) return false;
  }
  QFile file(QString::fromStdString(path));
  if (!file.open(QIODevice::ReadOnly)) {
    showError("EInOutError", "Не удалось открыть файл «" + path + "»: " + file.errorString().toStdString());
    return false;
  }
  const QByteArray xml = file.readAll();
  try {
    // replaceReport triggers a Report change, which rebuilds pages and clears the selection.
    document_.replaceReport(
        engine::loadReport(std::string_view(xml.constData(), static_cast<std::size_t>(xml.size()))));
  } catch (const Exception& error) {
    showError(error.className(), "Файл «" + path + "» не является шаблоном отчёта: " + error.what());
    return false;
  }
  return true;
}

void DesignerWindow::openFile() {
  const QString path =
      QFileDialog::getOpenFileName(this, QStringLiteral("Открыть шаблон"), QString(), kFileFilter);
  if (!path.isEmpty()) openFrom(path.toStdString());
}

bool DesignerWindow::saveFile() {
  // Saved beside the host under its replacing name, the file takes the
  // built-in template's place at the next start.
  const QString offered = templateFile_.empty()
                              ? QString::fromStdString(document_.report().options.name) + ".xml"
                              : QString::fromStdString(templateFile_);
  const QString path =
      QFileDialog::getSaveFileName(this, QStringLiteral("Сохранить шаблон"), offered, kFileFilter);
  // An empty path means the dialog was cancelled, which counts as not saved.
  return !path.isEmpty() && saveTo(path.toStdString());
}

// Runs the designer modally and returns once it closes.
void openDesignerWith(engine::Report& report, QWidget* parent, DesignerSetup setup) {
  DesignerWindow window(report, parent, std::move(setup));
  window.exec();
}

// With the default setup, there is no program template, so Restore returns to the template as
// opened.
void openDesigner(engine::Report& report, QWidget* parent) { openDesignerWith(report, parent, {}); }

}  // namespace korvel::designer
