// Object list: page > band > object, with the kind of each object.
#include "ui/designer/object_list.h"

#include <QHeaderView>

#include "base/ascii.h"
#include "ui/designer/designer_document.h"
#include "ui/designer/scene_items.h"

namespace korvel::designer {

namespace {

// Object rows carry kNameRole, and band rows carry kPageRole and kBandRole. Page rows carry none
// of them, which is how chosen() and showSelection() tell the kinds of row apart.
constexpr int kNameRole = Qt::UserRole;
constexpr int kPageRole = Qt::UserRole + 1;
constexpr int kBandRole = Qt::UserRole + 2;

}  // namespace

ObjectList::ObjectList(DesignerDocument& document, Events events, QWidget* parent)
    : QTreeWidget(parent), document_(document), events_(std::move(events)) {
  setColumnCount(3);
  // The text right beside the name, where a narrow panel still shows it.
  setHeaderLabels({QStringLiteral("Объект"), QStringLiteral("Текст"), QStringLiteral("Вид")});
  header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
  setAlternatingRowColors(true);
  // loading_ keeps current-item changes caused by reload() and showSelection() from being reported
  // as the user's choice.
  connect(this, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) {
    if (!loading_ && item) chosen(item);
  });
  reload();
}

void ObjectList::setPageTitles(std::vector<std::pair<std::string, std::string>> titles) {
  pageTitles_ = std::move(titles);
  reload();
}

QString ObjectList::pageTitle(const std::string& page) const {
  // Page names are compared ignoring case, and the first match wins. With no match the title
  // column stays empty.
  for (const auto& [name, title] : pageTitles_)
    if (equalsIgnoringCase(name, page)) return QString::fromStdString(title);
  return {};
}

void ObjectList::reload() {
  loading_ = true;
  // clear() deletes every row and loses the current one, so each reload rebuilds the tree from the
  // document, and showSelection is what marks a row again.
  clear();
  const auto& pages = document_.report().pages;
  for (std::size_t p = 0; p < pages.size(); ++p) {
    auto* page = new QTreeWidgetItem(
        this, {QString::fromStdString(pages[p].name), pageTitle(pages[p].name), QStringLiteral("Страница")});
    QFont bold = page->font(0);
    bold.setBold(true);
    page->setFont(0, bold);
    for (std::size_t b = 0; b < pages[p].bands.size(); ++b) {
      const engine::Band& band = pages[p].bands[b];
      auto* bandItem = new QTreeWidgetItem(page, {QString::fromStdString(band.name), QString(),
                                                  QString::fromUtf8(bandKindCaption(band.kind))});
      // Band rows keep their page and band indices as numbers, which is what bandChosen and
      // showSelection compare.
      bandItem->setData(0, kPageRole, static_cast<qulonglong>(p));
      bandItem->setData(0, kBandRole, static_cast<qulonglong>(b));
      for (const auto& object : band.objects) {
        const auto* text = std::get_if<engine::TextObject>(&object);
        const QString name = QString::fromStdString(engine::objectName(object));
        auto* item = new QTreeWidgetItem(
            bandItem, {name, text ? QString::fromStdString(text->text()).simplified() : QString(),
                       text ? QStringLiteral("Текст") : QStringLiteral("Линия")});
        item->setData(0, kNameRole, name);
        const QString tip = objectToolTip(document_, object);
        // Every column gets the same tooltip, so it shows wherever the pointer rests on the row.
        for (int column = 0; column < columnCount(); ++column) item->setToolTip(column, tip);
        if (document_.programName(engine::objectName(object))) {
          // Marked: the program fills or reads this object by its name.
          QFont marked = item->font(0);
          marked.setBold(true);
          item->setFont(0, marked);
          item->setForeground(0, kProgramNameColour);
          item->setText(2, item->text(2) + QStringLiteral(" · программа"));
        }
      }
    }
    page->setExpanded(true);
  }
  loading_ = false;
}

void ObjectList::showSelection(const std::string& object, std::size_t page, std::size_t band) {
  loading_ = true;
  QTreeWidgetItem* found = nullptr;
  // The iterator walks all rows, pages, bands and objects, depth-first, and stops at the first
  // match.
  for (QTreeWidgetItemIterator it(this); *it && !found; ++it) {
    QTreeWidgetItem* item = *it;
    if (!object.empty()) {
      // Object names are matched ignoring case against the name kept in kNameRole, not against the
      // displayed text.
      if (equalsIgnoringCase(item->data(0, kNameRole).toString().toStdString(), object)) found = item;
    } else if (item->data(0, kBandRole).isValid() && item->data(0, kPageRole).toULongLong() == page &&
               item->data(0, kBandRole).toULongLong() == band) {
      found = item;
    }
  }
  // With no match, passing nullptr leaves the list with no current row.
  setCurrentItem(found);
  if (found) scrollToItem(found);
  loading_ = false;
}

void ObjectList::chosen(QTreeWidgetItem* item) {
  const QString name = item->data(0, kNameRole).toString();
  // Object rows report their name and band rows their indices. A page row reports nothing.
  if (!name.isEmpty()) {
    if (events_.objectChosen) events_.objectChosen(name.toStdString());
  } else if (item->data(0, kBandRole).isValid() && events_.bandChosen) {
    events_.bandChosen(item->data(0, kPageRole).toULongLong(), item->data(0, kBandRole).toULongLong());
  }
}

}  // namespace korvel::designer
