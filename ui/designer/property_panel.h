// The property panel: every property of the selected text or line object,
// made from the declared properties (engine/properties.h), or the height
// and growth of the selected band. Each edit becomes one undoable change
// of the document.
#pragma once

#include <QWidget>
#include <cstddef>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/model.h"
#include "engine/properties.h"
#include "ui/designer/question.h"

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QEvent;
class QFormLayout;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QStackedWidget;

namespace korvel::designer {

class DesignerDocument;

class PropertyPanel : public QWidget {
 public:
  PropertyPanel(DesignerDocument& document, QWidget* parent);

  // Renaming a name the program uses asks this first.
  void setAsker(Asker asker) { asker_ = std::move(asker); }

  void showObject(const std::string& name);
  void showBand(std::size_t page, std::size_t band);
  void showNothing();
  // Reads the shown object or band again (after any change).
  void reload();
  // The object shown, empty when none; renaming follows the object.
  const std::string& objectName() const { return object_; }
  void objectRenamed(const std::string& oldName, const std::string& newName);
  // Applies what was typed into the panel and not yet applied (the text
  // box, the name and the other line fields): before the selection
  // changes, another property changes, the report is prepared or saved,
  // or the designer closes, so that no typing is lost.
  void commitPending();

  // The editors, for the window's tests.
  QLineEdit* nameEdit() const { return name_; }
  QDoubleSpinBox* leftEdit() const { return numberEditor("left"); }
  QDoubleSpinBox* topEdit() const { return numberEditor("top"); }
  QDoubleSpinBox* widthEdit() const { return numberEditor("width"); }
  QPlainTextEdit* textEdit() const { return text_; }
  QPushButton* applyTextButton() const { return applyText_; }
  QCheckBox* literalBox() const { return flagEditor("literal"); }
  QComboBox* fontFamilyBox() const { return choiceEditor("font"); }
  QDoubleSpinBox* fontSizeEdit() const { return numberEditor("size"); }
  QCheckBox* italicBox() const { return flagEditor("italic"); }
  QCheckBox* underlineBox() const { return flagEditor("underline"); }
  QComboBox* halignBox() const { return choiceEditor("halign"); }
  QLineEdit* formatEdit() const { return textEditor("format"); }
  // The field of a text property, by its XML name; null when there is none.
  QLineEdit* textEditor(std::string_view xml) const;
  QDoubleSpinBox* bandHeightEdit() const { return bandHeight_; }
  QCheckBox* bandGrowsBox() const { return bandGrows_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // The editor of one declared property (engine/properties.h), by its
  // attribute; text and line objects share the editors of the properties
  // they both have.
  struct Editor {
    std::string_view xml;
    QWidget* widget;
    QCheckBox* sides[4] = {};  // the frame's sides
  };

  QWidget* makeCommonPage();
  QWidget* makeTextPage();
  QWidget* makeLinePage();
  QWidget* makeBandPage();
  // The editors of the properties of one group, as rows of `form`.
  template <typename Object>
  void addEditors(QFormLayout* form, std::span<const engine::Property<Object>> properties,
                  engine::PropertyGroup group);
  template <typename Object>
  QWidget* makeEditor(const engine::Property<Object>& property, Editor& editor);
  template <typename Object>
  void loadEditors(const Object& object, std::span<const engine::Property<Object>> properties);
  const Editor* editor(std::string_view xml) const;
  QDoubleSpinBox* numberEditor(std::string_view xml) const;
  QCheckBox* flagEditor(std::string_view xml) const;
  QComboBox* choiceEditor(std::string_view xml) const;
  void loadObject();
  void loadBand();
  // Applies `change` to a copy of the shown object and records it.
  void change(const QString& property, const std::function<void(engine::BandObject&)>& change);
  // Sets one declared property of the shown object, whichever its kind.
  template <typename Value>
  void changeProperty(std::string_view xml, Value value);
  void rename();
  void applyText();
  void applyLineFields();
  void applyBand();
  // Wheel turns over a field that has no focus scroll the panel instead.
  void guardWheel();
  void loadFontFamily(QComboBox* box, const std::string& family);

  DesignerDocument& document_;
  Asker asker_;
  std::string object_;
  std::size_t page_ = 0, band_ = 0;
  bool bandShown_ = false;
  bool loading_ = false;
  bool textTyped_ = false;
  bool asking_ = false;  // the text box holds text not yet applied

  QLabel* title_;
  QStackedWidget* stack_;
  QWidget *emptyPage_, *objectPage_, *bandPage_;
  QStackedWidget* kindStack_;
  QWidget *textPage_, *linePage_;

  QLineEdit* name_;
  QPlainTextEdit* text_;
  QPushButton* applyText_;
  std::vector<Editor> editors_;

  QLabel *bandName_, *bandKind_, *bandDataset_;
  QDoubleSpinBox* bandHeight_;
  QCheckBox* bandGrows_;
};

}  // namespace korvel::designer
