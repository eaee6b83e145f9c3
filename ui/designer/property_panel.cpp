// Property editors of objects and bands, loaded from the model and written
// back as one undoable change per edit.
#include "ui/designer/property_panel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDoubleSpinBox>
#include <QFontDatabase>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QVBoxLayout>
#include <type_traits>

#include "base/ascii.h"
#include "ui/current_application.h"
#include "ui/designer/designer_document.h"
#include "ui/designer/scene_items.h"
#include "ui/designer/scene_units.h"

namespace korvel::designer {

namespace {

// Picks the property table by object type, so the generic lambdas in std::visit reach the table of
// whichever kind the variant holds.
template <typename Object>
std::span<const engine::Property<Object>> propertiesOf(const Object&);
template <>
std::span<const engine::Property<engine::TextObject>> propertiesOf(const engine::TextObject&) {
  return engine::textProperties();
}
template <>
std::span<const engine::Property<engine::LineObject>> propertiesOf(const engine::LineObject&) {
  return engine::lineProperties();
}

// Linear search by xml key; nullptr when this kind of object has no such property.
template <typename Object>
const engine::Property<Object>* findProperty(std::span<const engine::Property<Object>> properties,
                                             std::string_view xml) {
  for (const auto& p : properties)
    if (p.xml == xml) return &p;
  return nullptr;
}

QString qText(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// The captions of the words, each item holding its stored word.
QComboBox* wordBox(std::span<const engine::PropertyWord> words) {
  auto* box = new QComboBox;
  for (const engine::PropertyWord& w : words) box->addItem(qText(w.caption), qText(w.word));
  return box;
}

// The value of the word an item holds.
int wordValue(std::span<const engine::PropertyWord> words, const QString& word) {
  for (const engine::PropertyWord& w : words)
    if (qText(w.word) == word) return w.value;
  // A word no entry holds gives the first entry's value.
  return words.front().value;
}

// The form is handed back through the reference, so callers fill the rows of the box they just
// made.
QGroupBox* group(const QString& title, QFormLayout*& form) {
  auto* box = new QGroupBox(title);
  form = new QFormLayout(box);
  form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
  form->setLabelAlignment(Qt::AlignRight);
  return box;
}

QString joinedLines(const engine::TextObject& text) {
  QStringList lines;
  for (const auto& line : text.lines) lines << QString::fromStdString(line);
  // The object's lines are joined with \n for the editor; setText receives the edited text back as
  // one string.
  return lines.join(QLatin1Char('\n'));
}

bool validName(const QString& name) {
  // ASCII identifiers only: a Latin letter or underscore first, then letters, digits or
  // underscores.
  static const QRegularExpression identifier(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
  return identifier.match(name).hasMatch();
}

}  // namespace

PropertyPanel::PropertyPanel(DesignerDocument& document, QWidget* parent)
    : QWidget(parent), document_(document) {
  title_ = new QLabel;
  QFont bold = title_->font();
  bold.setBold(true);
  title_->setFont(bold);
  // Three pages: nothing chosen, an object, or a band. showNothing, showObject and showBand pick
  // between them through reload().
  stack_ = new QStackedWidget;
  emptyPage_ = new QLabel(QStringLiteral("Выберите объект или бэнд на странице или в списке объектов."));
  static_cast<QLabel*>(emptyPage_)->setWordWrap(true);
  static_cast<QLabel*>(emptyPage_)->setAlignment(Qt::AlignTop | Qt::AlignLeft);

  objectPage_ = new QWidget;
  auto* objectColumn = new QVBoxLayout(objectPage_);
  objectColumn->setContentsMargins(0, 0, 0, 0);
  // The common page with the name and place sits above a second stack that switches between the
  // text and line editors.
  objectColumn->addWidget(makeCommonPage());
  kindStack_ = new QStackedWidget;
  textPage_ = makeTextPage();
  linePage_ = makeLinePage();
  kindStack_->addWidget(textPage_);
  kindStack_->addWidget(linePage_);
  objectColumn->addWidget(kindStack_);
  objectColumn->addStretch();

  bandPage_ = makeBandPage();
  stack_->addWidget(emptyPage_);
  stack_->addWidget(objectPage_);
  stack_->addWidget(bandPage_);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(title_);
  layout->addWidget(stack_);
  // This must run after every page has been built and parented under this panel, since
  // findChildren only finds widgets that are already there.
  guardWheel();
  showNothing();
}

void PropertyPanel::guardWheel() {
  // Strong focus: a wheel turn alone never gives a field focus.
  for (QAbstractSpinBox* spin : findChildren<QAbstractSpinBox*>()) {
    spin->setFocusPolicy(Qt::StrongFocus);
    // Each spin and combo box is filtered here, so a wheel turn over an unfocused field scrolls
    // the panel instead.
    spin->installEventFilter(this);
  }
  for (QComboBox* box : findChildren<QComboBox*>()) {
    box->setFocusPolicy(Qt::StrongFocus);
    box->installEventFilter(this);
  }
}

bool PropertyPanel::eventFilter(QObject* watched, QEvent* event) {
  // The text box applies its text when it loses focus or on Ctrl+Enter. The key press is consumed,
  // so no new line is typed.
  if (watched == text_) {
    if (event->type() == QEvent::FocusOut) {
      applyText();
    } else if (event->type() == QEvent::KeyPress) {
      const auto* key = static_cast<QKeyEvent*>(event);
      if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
          key->modifiers().testFlag(Qt::ControlModifier)) {
        applyText();
        return true;
      }
    }
    return QWidget::eventFilter(watched, event);
  }
  auto* field = qobject_cast<QWidget*>(watched);
  // A wheel turn over an unfocused field goes to the vertical scroll bar of the nearest scroll
  // area holding the panel, so a value is never changed by scrolling past it.
  if (event->type() == QEvent::Wheel && field && !field->hasFocus()) {
    for (QWidget* up = parentWidget(); up; up = up->parentWidget())
      if (auto* scroll = qobject_cast<QScrollArea*>(up)) {
        QCoreApplication::sendEvent(scroll->verticalScrollBar(), event);
        break;
      }
    // The wheel is swallowed even when no scroll area is found.
    return true;
  }
  return QWidget::eventFilter(watched, event);
}

// Each xml key has at most one editor. The typed getters below use the widget of the editor found;
// qobject_cast gives null when that widget is of another type.
const PropertyPanel::Editor* PropertyPanel::editor(std::string_view xml) const {
  for (const Editor& e : editors_)
    if (e.xml == xml) return &e;
  return nullptr;
}

QDoubleSpinBox* PropertyPanel::numberEditor(std::string_view xml) const {
  return qobject_cast<QDoubleSpinBox*>(editor(xml)->widget);
}
QCheckBox* PropertyPanel::flagEditor(std::string_view xml) const {
  return qobject_cast<QCheckBox*>(editor(xml)->widget);
}
QComboBox* PropertyPanel::choiceEditor(std::string_view xml) const {
  return qobject_cast<QComboBox*>(editor(xml)->widget);
}
QLineEdit* PropertyPanel::textEditor(std::string_view xml) const {
  return qobject_cast<QLineEdit*>(editor(xml)->widget);
}

template <typename Object>
QWidget* PropertyPanel::makeEditor(const engine::Property<Object>& p, Editor& e) {
  const std::string_view xml = p.xml;
  const QString caption = qText(p.caption);
  switch (p.kind) {
    case engine::PropertyKind::Length:
    case engine::PropertyKind::Number: {
      auto* spin = new QDoubleSpinBox;
      spin->setRange(p.minimum, p.maximum);
      spin->setDecimals(p.decimals);
      // Lengths step by kStepMm on the arrows; numbers keep the spin box's usual step.
      if (p.kind == engine::PropertyKind::Length) spin->setSingleStep(kStepMm);
      spin->setSuffix(QStringLiteral(" ") + qText(p.unit));
      // With keyboard tracking off, the value is reported when editing finishes rather than at
      // every keystroke, so each typed number is one undoable step.
      spin->setKeyboardTracking(false);
      const bool length = p.kind == engine::PropertyKind::Length;
      connect(spin, &QDoubleSpinBox::valueChanged, this,
              [=, this](double value) { changeProperty(xml, length ? roundMm(value) : value); });
      return spin;
    }
    case engine::PropertyKind::Flag: {
      auto* box = new QCheckBox(caption);
      connect(box, &QCheckBox::toggled, this, [=, this](bool on) { changeProperty(xml, on); });
      return box;
    }
    case engine::PropertyKind::Choice: {
      QComboBox* box = wordBox(p.words);
      const auto words = p.words;
      connect(box, &QComboBox::currentIndexChanged, this, [=, this](int index) {
        // The item's stored word is turned back into the value the model keeps.
        changeProperty(xml, wordValue(words, box->itemData(index).toString()));
      });
      return box;
    }
    case engine::PropertyKind::Text: {
      auto* edit = new QLineEdit;
      if (p.problem) edit->setPlaceholderText(QStringLiteral("нет, например %2.2f"));
      // A text field applies through applyLineFields, which writes every text-kind property from
      // its field, not only this one.
      connect(edit, &QLineEdit::editingFinished, this, [this] { applyLineFields(); });
      return edit;
    }
    case engine::PropertyKind::Family: {
      // The system's fonts only: a typed name would apply a font that does not exist.
      auto* box = new QComboBox;
      box->addItems(QFontDatabase::families());
      // activated fires only on the user's choice, so selecting the family while loading writes
      // nothing back.
      connect(box, &QComboBox::activated, this,
              [=, this](int index) { changeProperty(xml, box->itemText(index).toStdString()); });
      return box;
    }
    case engine::PropertyKind::Sides: {
      auto* row = new QWidget;
      auto* layout = new QHBoxLayout(row);
      layout->setContentsMargins(0, 0, 0, 0);
      const struct {
        const char* letter;
        const char* tip;
      } sides[] = {
          {"Л", "Левая сторона"}, {"П", "Правая сторона"}, {"В", "Верхняя сторона"}, {"Н", "Нижняя сторона"}};
      for (int i = 0; i < 4; ++i) {
        e.sides[i] = new QCheckBox(QString::fromUtf8(sides[i].letter));
        e.sides[i]->setToolTip(QString::fromUtf8(sides[i].tip));
        layout->addWidget(e.sides[i]);
        // Every toggle reads all four boxes and writes a whole Frame, so one click changes one
        // side and keeps the other three.
        connect(e.sides[i], &QCheckBox::toggled, this, [this, xml] {
          const Editor* shown = editor(xml);
          engine::Frame frame;
          frame.left = shown->sides[0]->isChecked();
          frame.right = shown->sides[1]->isChecked();
          frame.top = shown->sides[2]->isChecked();
          frame.bottom = shown->sides[3]->isChecked();
          changeProperty(xml, frame);
        });
      }
      return row;
    }
  }
  return nullptr;
}

template <typename Object>
void PropertyPanel::addEditors(QFormLayout* form, std::span<const engine::Property<Object>> properties,
                               engine::PropertyGroup group) {
  for (const auto& p : properties) {
    // A key that already has an editor is skipped, so each xml key gets one editor in the whole
    // panel. This is how the common page's place editors serve line objects too.
    if (p.group != group || editor(p.xml)) continue;
    Editor& e = editors_.emplace_back(Editor{p.xml, nullptr});
    // The Editor is in place before makeEditor runs, because the sides editor fills its four check
    // boxes into it.
    e.widget = makeEditor(p, e);
    // A flag's check box carries its own caption, so it takes a full row without a label.
    if (p.kind == engine::PropertyKind::Flag)
      form->addRow(e.widget);
    else
      form->addRow(qText(p.caption) + QLatin1Char(':'), e.widget);
  }
}

QWidget* PropertyPanel::makeCommonPage() {
  QFormLayout* form;
  QGroupBox* box = group(QStringLiteral("Объект"), form);
  name_ = new QLineEdit;
  form->addRow(QStringLiteral("Имя:"), name_);
  connect(name_, &QLineEdit::editingFinished, this, [this] { rename(); });
  // Text and line objects have the same place properties.
  addEditors(form, engine::textProperties(), engine::PropertyGroup::Place);
  return box;
}

QWidget* PropertyPanel::makeTextPage() {
  auto* page = new QWidget;
  auto* column = new QVBoxLayout(page);
  column->setContentsMargins(0, 0, 0, 0);

  QFormLayout* textForm;
  QGroupBox* textBox = group(QStringLiteral("Текст"), textForm);
  text_ = new QPlainTextEdit;
  // No wrapping, so every line of the editor is one line of the object's text.
  text_->setLineWrapMode(QPlainTextEdit::NoWrap);
  text_->setMinimumHeight(90);
  text_->setFont(QFont(QStringLiteral("Liberation Mono"), 9));
  text_->setToolTip(QStringLiteral("Текст применяется при выходе из поля или по Ctrl+Enter"));
  text_->installEventFilter(this);
  applyText_ = new QPushButton(QStringLiteral("Применить текст (Ctrl+Enter)"));
  applyText_->setEnabled(false);
  textForm->addRow(text_);
  textForm->addRow(applyText_);
  // Changes made while loading are not the user's typing. Any other change marks the text as typed
  // and unapplied.
  connect(text_, &QPlainTextEdit::textChanged, this, [this] {
    if (loading_) return;
    textTyped_ = true;
    applyText_->setEnabled(true);
  });
  connect(applyText_, &QPushButton::clicked, this, [this] { applyText(); });
  addEditors(textForm, engine::textProperties(), engine::PropertyGroup::Text);
  column->addWidget(textBox);

  const struct {
    const char* title;
    engine::PropertyGroup group;
  } groups[] = {{"Оформление", engine::PropertyGroup::Look},
                {"Значения и размещение", engine::PropertyGroup::Values},
                {"Обработчики скрипта", engine::PropertyGroup::Handlers}};
  for (const auto& g : groups) {
    QFormLayout* form;
    QGroupBox* box = group(QString::fromUtf8(g.title), form);
    addEditors(form, engine::textProperties(), g.group);
    column->addWidget(box);
  }
  return page;
}

QWidget* PropertyPanel::makeLinePage() {
  QFormLayout* form;
  QGroupBox* box = group(QStringLiteral("Линия"), form);
  addEditors(form, engine::lineProperties(), engine::PropertyGroup::Line);
  return box;
}

QWidget* PropertyPanel::makeBandPage() {
  auto* page = new QWidget;
  auto* column = new QVBoxLayout(page);
  column->setContentsMargins(0, 0, 0, 0);
  QFormLayout* form;
  QGroupBox* box = group(QStringLiteral("Бэнд"), form);
  bandName_ = new QLabel;
  bandKind_ = new QLabel;
  bandDataset_ = new QLabel;
  bandHeight_ = new QDoubleSpinBox;
  bandHeight_->setRange(0, engine::kMaxLengthMm);
  bandHeight_->setDecimals(2);
  bandHeight_->setSingleStep(kStepMm);
  bandHeight_->setSuffix(QStringLiteral(" мм"));
  bandHeight_->setKeyboardTracking(false);
  bandGrows_ = new QCheckBox(QStringLiteral("Растягивается по объектам"));
  form->addRow(QStringLiteral("Имя:"), bandName_);
  form->addRow(QStringLiteral("Вид:"), bandKind_);
  form->addRow(QStringLiteral("Набор данных:"), bandDataset_);
  form->addRow(QStringLiteral("Высота:"), bandHeight_);
  form->addRow(bandGrows_);
  connect(bandHeight_, &QDoubleSpinBox::valueChanged, this, [this] { applyBand(); });
  connect(bandGrows_, &QCheckBox::toggled, this, [this] { applyBand(); });
  column->addWidget(box);
  column->addStretch();
  return page;
}

void PropertyPanel::commitPending() {
  // Edits still pending are written before object_ changes, so they go to the object they were
  // typed for.
  if (loading_ || object_.empty()) return;
  applyText();
  rename();
  applyLineFields();
}

void PropertyPanel::showObject(const std::string& name) {
  commitPending();
  object_ = name;
  bandShown_ = false;
  reload();
}

void PropertyPanel::showBand(std::size_t page, std::size_t band) {
  commitPending();
  object_.clear();
  page_ = page;
  band_ = band;
  bandShown_ = true;
  reload();
}

void PropertyPanel::showNothing() {
  commitPending();
  object_.clear();
  bandShown_ = false;
  reload();
}

void PropertyPanel::objectRenamed(const std::string& oldName, const std::string& newName) {
  // Keeps the panel on the same object across a rename; the old name is matched ignoring case.
  if (!object_.empty() && equalsIgnoringCase(object_, oldName)) object_ = newName;
}

void PropertyPanel::reload() {
  loading_ = true;
  // An object that no longer exists falls back to its band, if that band's indices are still
  // valid, and otherwise to the empty page.
  if (!object_.empty() && document_.find(object_)) {
    loadObject();
  } else if (bandShown_ && page_ < document_.report().pages.size() &&
             band_ < document_.report().pages[page_].bands.size()) {
    object_.clear();
    loadBand();
  } else {
    object_.clear();
    bandShown_ = false;
    title_->setText(QStringLiteral("Свойства"));
    stack_->setCurrentWidget(emptyPage_);
  }
  // While loading_ is set, the value changes caused by filling the editors are not written back to
  // the model.
  loading_ = false;
}

template <typename Object>
void PropertyPanel::loadEditors(const Object& object, std::span<const engine::Property<Object>> properties) {
  for (const auto& p : properties) {
    const Editor* e = editor(p.xml);
    switch (p.kind) {
      case engine::PropertyKind::Length:
      case engine::PropertyKind::Number:
        // Editors are found by xml key, so the shared place editors on the common page are filled
        // for text and line objects alike.
        static_cast<QDoubleSpinBox*>(e->widget)->setValue(p.number.get(object));
        break;
      case engine::PropertyKind::Flag:
        static_cast<QCheckBox*>(e->widget)->setChecked(p.flag.get(object));
        break;
      case engine::PropertyKind::Choice: {
        auto* box = static_cast<QComboBox*>(e->widget);
        // The combo box item is found by the stored word; a value with no word leaves the box with
        // no selection.
        box->setCurrentIndex(box->findData(qText(engine::wordOf(p.words, p.choice.get(object)))));
        break;
      }
      case engine::PropertyKind::Text:
        static_cast<QLineEdit*>(e->widget)->setText(QString::fromStdString(p.text.get(object)));
        break;
      case engine::PropertyKind::Family:
        loadFontFamily(static_cast<QComboBox*>(e->widget), p.text.get(object));
        break;
      case engine::PropertyKind::Sides: {
        const engine::Frame frame = p.sides.get(object);
        const bool sides[] = {frame.left, frame.right, frame.top, frame.bottom};
        for (int i = 0; i < 4; ++i) e->sides[i]->setChecked(sides[i]);
        break;
      }
    }
  }
}

void PropertyPanel::loadObject() {
  const engine::BandObject& object = document_.object(*document_.find(object_));
  name_->setText(QString::fromStdString(engine::objectName(object)));
  stack_->setCurrentWidget(objectPage_);
  if (const auto* t = std::get_if<engine::TextObject>(&object)) {
    title_->setText(QStringLiteral("Текст %1").arg(QString::fromStdString(t->name)));
    kindStack_->setCurrentWidget(textPage_);
    // Typed, unapplied text is not overwritten by a reload. Unchanged text is not set again
    // either, which would reset the cursor.
    if (!textTyped_ && text_->toPlainText() != joinedLines(*t)) text_->setPlainText(joinedLines(*t));
    applyText_->setEnabled(textTyped_);
    loadEditors(*t, engine::textProperties());
  } else {
    const auto& l = std::get<engine::LineObject>(object);
    title_->setText(QStringLiteral("Линия %1").arg(QString::fromStdString(l.name)));
    kindStack_->setCurrentWidget(linePage_);
    loadEditors(l, engine::lineProperties());
  }
}

void PropertyPanel::loadFontFamily(QComboBox* box, const std::string& family) {
  const QString name = QString::fromStdString(family);
  // MatchFixedString compares the whole name, ignoring case.
  int index = box->findText(name, Qt::MatchFixedString);
  if (index < 0) {
    // A font the template names but this system lacks stays shown as named.
    box->insertItem(0, name);
    index = 0;
  }
  box->setCurrentIndex(index);
}

void PropertyPanel::loadBand() {
  const engine::Band& band = document_.report().pages[page_].bands[band_];
  title_->setText(QStringLiteral("Бэнд %1").arg(QString::fromStdString(band.name)));
  bandName_->setText(QString::fromStdString(band.name));
  bandKind_->setText(QString::fromUtf8(bandKindCaption(band.kind)));
  // A band with no dataset shows a dash.
  bandDataset_->setText(band.dataset.empty() ? QStringLiteral("—") : QString::fromStdString(band.dataset));
  bandHeight_->setValue(band.height);
  bandGrows_->setChecked(band.grows);
  stack_->setCurrentWidget(bandPage_);
}

void PropertyPanel::change(const QString& property, const std::function<void(engine::BandObject&)>& edit) {
  if (loading_ || object_.empty()) return;
  // Typed text is applied first, as its own step, so that no change of
  // another property reloads the panel over it.
  applyText();
  // The object is looked up by name on every change, so a name that no longer matches anything
  // changes nothing.
  const auto place = document_.find(object_);
  if (!place) return;
  // The whole object is copied before and after the edit, and changeObject records the pair as one
  // undoable step labelled with the object's name and the property.
  const engine::BandObject before = document_.object(*place);
  engine::BandObject after = before;
  edit(after);
  document_.changeObject(
      before, after,
      QStringLiteral("%1: %2").arg(QString::fromStdString(engine::objectName(before)), property));
}

template <typename Value>
void PropertyPanel::changeProperty(std::string_view xml, Value value) {
  if (loading_ || object_.empty()) return;
  const auto place = document_.find(object_);
  if (!place) return;
  // The caption comes from the table of the object's own kind. An empty caption means this kind
  // has no such property, as when a line is shown, and then nothing changes.
  const QString caption = std::visit(
      [&](const auto& shown) {
        const auto* p = findProperty(propertiesOf(shown), xml);
        return p ? qText(p->caption) : QString();
      },
      document_.object(*place));
  if (caption.isEmpty()) return;
  change(caption, [&](engine::BandObject& object) {
    std::visit(
        [&](auto& o) {
          const auto* p = findProperty(propertiesOf(o), xml);
          if (!p) return;
          // The value type picks the accessor: double for numbers and lengths, bool for flags, int
          // for choices, std::string for text and family, and anything else for frame sides.
          if constexpr (std::is_same_v<Value, double>)
            p->number.set(o, value);
          else if constexpr (std::is_same_v<Value, bool>)
            p->flag.set(o, value);
          else if constexpr (std::is_same_v<Value, int>)
            p->choice.set(o, value);
          else if constexpr (std::is_same_v<Value, std::string>)
            p->text.set(o, value);
          else
            p->sides.set(o, value);
        },
        object);
  });
}

void PropertyPanel::rename() {
  if (loading_ || object_.empty()) return;
  const QString name = name_->text().trimmed();
  // Only an exactly equal name is left alone; a change of case alone, such as memo1 to Memo1, goes
  // on to be applied.
  if (equalsIgnoringCase(name.toStdString(), object_) && name.toStdString() == object_) return;
  std::string problem;
  if (!validName(name))
    problem =
        "Имя объекта должно начинаться с латинской буквы или знака подчёркивания и состоять из латинских "
        "букв, цифр и знаков подчёркивания";
  else if (document_.nameInUse(name.toStdString(), object_))
    problem = "Имя «" + name.toStdString() + "» уже занято";
  if (!problem.empty()) {
    // reload() puts the current name back in the field before the error is shown.
    reload();
    ui::currentApplication().showException("EReportError", problem);
    return;
  }
  // The question is asked only when an asker is set; without one, the rename goes ahead.
  if (const ProgramName* used = document_.programName(object_); used && asker_) {
    // The question takes the focus, which would finish the editing again.
    if (asking_) return;
    asking_ = true;
    const Question question{
        QStringLiteral("Объект «%1» нужен программе: %2.\nПод новым именем «%3» программа его не найдёт, "
                       "это перестанет работать, а подготовка накладной может завершиться ошибкой.\n\n"
                       "Переименовать объект?")
            .arg(QString::fromStdString(object_), QString::fromStdString(used->use), name),
        QStringLiteral("Переименовать"), QStringLiteral("Не переименовывать")};
    const Answer answer = asker_(question);
    asking_ = false;
    // Any answer other than Yes leaves the name as it was and shows it again.
    if (answer != Answer::Yes) return reload();
  }
  change(QStringLiteral("Имя"), [&](engine::BandObject& object) {
    std::visit([&](auto& o) { o.name = name.toStdString(); }, object);
  });
}

void PropertyPanel::applyText() {
  if (!textTyped_ || loading_) return;
  // The flag is cleared before change() is called, because change() begins by calling applyText()
  // again, which then returns at once.
  textTyped_ = false;
  applyText_->setEnabled(false);
  const std::string text = text_->toPlainText().toStdString();
  change(QStringLiteral("Текст"), [&](engine::BandObject& object) {
    auto* t = std::get_if<engine::TextObject>(&object);
    if (!t) return;
    // The literal flag is saved and restored around setText, so replacing the text keeps it as it
    // was.
    const bool literal = t->literal;
    t->setText(text);
    t->literal = literal;
  });
}

// The text fields (format, handler names) apply when editing ends.
void PropertyPanel::applyLineFields() {
  // Every text-kind property of text objects is written from its field; changeProperty leaves a
  // line object unchanged, since its table has none of these keys.
  for (const auto& p : engine::textProperties())
    if (p.kind == engine::PropertyKind::Text)
      changeProperty(p.xml, textEditor(p.xml)->text().trimmed().toStdString());
}

void PropertyPanel::applyBand() {
  if (loading_ || !bandShown_) return;
  // Height and growth are written together, the height rounded with roundMm; nothing is written
  // while a band is being loaded or when no band is shown.
  document_.changeBand(page_, band_, roundMm(bandHeight_->value()), bandGrows_->isChecked());
}

}  // namespace korvel::designer
