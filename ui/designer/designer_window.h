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
#include "ui/designer/designer_document.h"
#include "ui/designer/question.h"

class QAction;
class QComboBox;
class QLabel;
class QTabWidget;

namespace korvel {
class PreviewDocument;
}

namespace korvel::designer {

class ObjectList;
class PageScene;
class PageView;
class PropertyPanel;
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

  // Selection: one object, or one band (object name empty), or nothing.
  // reveal: scroll the page to the object (not when it was clicked there).
  void selectObject(const std::string& name, bool reveal = true);
  void selectBand(std::size_t page, std::size_t band);
  void clearSelection();
  const std::string& selectedObject() const { return selectedObject_; }

  // The commands of the toolbar and the keys.
  void addText();
  void addLine();
  // Asks first when the program uses the object's name.
  void deleteSelected();
  // Puts back the template as the program prepared it, as one undoable step.
  void restoreProgramTemplate();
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
  VariablesPanel* variables() const { return variables_; }
  ObjectList* objectList() const { return objectList_; }
  QTabWidget* pageTabs() const { return pageTabs_; }
  PageScene* pageScene(std::size_t page) const { return scenes_.at(page); }
  PageView* pageView(std::size_t page) const { return views_.at(page); }

 protected:
  // Esc closes nothing: it leaves a panel's field or clears the selection.
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void makeToolBar(QWidget* bar);
  bool readyToClose();
  bool preparesOrSays();
  void buildPages();
  void changed(const Change& change);
  void showSelection();
  void revealSelection();
  void updateStatus();
  void zoomStep(int steps);
  void openFile();
  bool saveFile();
  // context: what failed, in words, put before the error's own message.
  // Inside a catch block: shows the error being handled after `context`.
  void reportError(const std::string& context = {});

  DesignerDocument document_;
  PreviewPresenter presenter_;
  Asker asker_;
  TemplateContents opened_, programTemplate_;
  std::string openedXml_;
  std::vector<std::pair<std::string, std::string>> pageTitles_;
  std::string selectedObject_;
  std::size_t selectedPage_ = 0, selectedBand_ = 0;
  bool bandSelected_ = false;
  double zoom_ = 1;

  QTabWidget* pageTabs_;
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
