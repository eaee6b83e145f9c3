// The report designer: a modal window over the preview that edits the
// in-memory report in place. Pages as tabs, the object list and variables
// on the left, properties on the right; every change can be undone.
#pragma once

#include <QDialog>
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/report.h"
#include "ui/designer/arrange.h"
#include "ui/designer/designer_document.h"
#include "ui/designer/question.h"

class QAction;
class QRectF;
class QStringListModel;
class QComboBox;
class QLabel;
class QPoint;
class QTabWidget;
class QToolBar;

namespace korvel {
class PreviewDocument;
}

namespace korvel::designer {

class ObjectList;
class PageScene;
class PageView;
class PropertyPanel;
class ScriptEditor;
class VariablesPanel;

// What the program tells the designer about its template.
struct DesignerSetup {
  // The objects it addresses by name: marked, and deleting or renaming one
  // asks first.
  std::vector<ProgramName> programNames;
  // The template as the program prepared it, which "restore" puts back;
  // without it, the template as the designer found it.
  std::optional<TemplateContents> programTemplate;
  // Pages under the names people know them by, shown beside the page's own
  // name: page name, title.
  std::vector<std::pair<std::string, std::string>> pageTitles;
  // Where Save offers to write the template: the file beside the host
  // program that replaces the built-in template. Empty: the report's name.
  std::string templateFile;
};

class DesignerWindow : public QDialog {
 public:
  // Shows a prepared report from the designer; by default the modal preview.
  using PreviewPresenter = std::function<void(PreviewDocument& document, QWidget* parent)>;

  DesignerWindow(engine::Report& report, QWidget* parent, DesignerSetup setup = {});
  ~DesignerWindow() override;

  DesignerDocument& document() { return document_; }
  void setPreviewPresenter(PreviewPresenter presenter) { presenter_ = std::move(presenter); }
  // Who answers the designer's questions; by default the user, in a message box.
  void setAsker(Asker asker) { asker_ = std::move(asker); }

  // Selection: objects of one page, or one band (no objects), or nothing.
  // The first selected object is the one the property panel shows and the
  // others are aligned to. reveal: scroll the page to the object (not when
  // it was clicked there).
  void selectObject(const std::string& name, bool reveal = true);
  // Ctrl or Shift + click: adds the object, or takes a selected one out.
  void toggleObject(const std::string& name);
  void selectObjects(const std::vector<std::string>& names);
  void selectBand(std::size_t page, std::size_t band);
  void clearSelection();
  const std::string& selectedObject() const { return selectedObject_; }
  const std::vector<std::string>& selectedObjects() const { return selection_; }

  // What a rectangle dragged over a band does: select what it touches, or
  // draw a new object of that size (then back to selecting).
  enum class Tool { Select, Text, Line };
  void setTool(Tool tool);
  Tool tool() const { return tool_; }
  // A rectangle dragged over a band (millimetres from its top left).
  void bandDragged(std::size_t page, std::size_t band, const QRectF& mm, bool adding);
  void setSnapToGrid(bool snap);

  // The commands of the toolbar and the keys.
  void addText();
  void addLine();
  // Asks first when the program uses one of the objects' names.
  void deleteSelected();
  void copySelected();
  // Pasted objects get free names of the same stem; into the selected band,
  // or where they were copied from, a little aside when that is this band.
  void paste();
  void duplicateSelected();
  // Lines the selected objects up with the first one, or spreads them
  // evenly between the outermost two; one undoable step.
  void arrange(Arrangement how);
  // Puts back the template as the program prepared it, as one undoable step.
  void restoreProgramTemplate();
  // The expression editor for the selected text object; what it builds
  // goes in at the cursor of the object's text.
  void editExpression();
  // Puts the text in at the cursor of the selected object's text box (its
  // end when the box has no cursor there), as one undoable step. False when
  // no single expression text object is selected.
  bool insertExpression(const QString& bracketed);
  void stepSelected(double dxMm, double dyMm, bool resize);
  void setZoom(double zoom);
  // The zoom at which the current page fills the view's width.
  void fitWidth();
  double zoom() const { return zoom_; }
  void preview();
  void print();
  // Template files in the engine's storage format; errors are reported and
  // give false.
  bool saveTo(const std::string& path);
  // Asks first (save, don't save, cancel) when there are unsaved changes.
  bool openFrom(const std::string& path);
  // Closing with changes asks whether to apply them to the waybill; applied
  // changes must still prepare, or the designer stays open and says why.
  void done(int result) override;

  PropertyPanel* properties() const { return properties_; }
  ScriptEditor* scriptEditor() const { return scriptEditor_; }
  // Opens the selected text object's handler in the script, creating an
  // empty procedure (and naming it in the object) when there is none; one
  // undoable step.
  void editHandler(bool beforePrint);
  QTabWidget* centerTabs() const { return centerTabs_; }
  VariablesPanel* variables() const { return variables_; }
  ObjectList* objectList() const { return objectList_; }
  QTabWidget* pageTabs() const { return pageTabs_; }
  PageScene* pageScene(std::size_t page) const { return scenes_.at(page); }
  PageView* pageView(std::size_t page) const { return views_.at(page); }
  QAction* expressionAction() const { return expressionAction_; }

 protected:
  // Esc closes nothing: it leaves a panel's field or clears the selection.
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void makeToolBar(QWidget* bar);
  void makeEditBar(QToolBar* bar);
  bool readyToClose();
  bool preparesOrSays();
  void buildPages();
  void changed(const Change& change);
  void showSelection();
  void revealSelection();
  void updateStatus();
  // The selected object when it is the one text object selected and holds
  // expressions: what the expression editor writes into.
  const engine::TextObject* expressionTarget();
  void showPageMenu(std::size_t page, const QPoint& at);
  // Applies what is typed in the property panel and the script editor.
  void commitPending();
  void scriptChanged();
  void zoomStep(int steps);
  void openFile();
  bool saveFile();
  void objectPressed(const std::string& name, bool adding);
  // The page and band new and pasted objects go to.
  std::pair<std::size_t, std::size_t> targetBand() const;
  void addNew(std::size_t page, std::size_t band, engine::BandObject object);
  void pasteObjects(const std::vector<std::pair<ObjectPlace, engine::BandObject>>& objects, bool aside,
                    const QString& label);
  std::vector<std::pair<ObjectPlace, engine::BandObject>> selectionCopy();
  // context: what failed, in words, put before the error's own message.
  // Inside a catch block: shows the error being handled after `context`.
  void reportError(const std::string& context = {});

  DesignerDocument document_;
  PreviewPresenter presenter_;
  Asker asker_;
  TemplateContents opened_, programTemplate_;
  std::string openedXml_;
  std::vector<std::pair<std::string, std::string>> pageTitles_;
  std::string templateFile_;
  std::string selectedObject_;
  std::vector<std::string> selection_;
  std::size_t selectedPage_ = 0, selectedBand_ = 0;
  bool bandSelected_ = false;
  Tool tool_ = Tool::Select;
  bool snapToGrid_ = true;
  std::vector<std::pair<ObjectPlace, engine::BandObject>> clipboard_;
  std::vector<QAction*> toolActions_;
  QAction* expressionAction_ = nullptr;
  double zoom_ = 1;

  QTabWidget* centerTabs_;
  QTabWidget* pageTabs_;
  ScriptEditor* scriptEditor_;
  QStringListModel* routines_;
  std::vector<PageScene*> scenes_;
  std::vector<PageView*> views_;
  ObjectList* objectList_;
  VariablesPanel* variables_;
  PropertyPanel* properties_;
  QComboBox* zoomBox_;
  QLabel* status_;
};

// Opens the designer on the report, modal over parent, and returns when the
// user closes it. The preview's Edit button runs this.
void openDesigner(engine::Report& report, QWidget* parent);
// The same, told the names and the template the program uses.
void openDesignerWith(engine::Report& report, QWidget* parent, DesignerSetup setup);

}  // namespace korvel::designer
