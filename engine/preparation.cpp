// Pagination and band printing of one preparation pass.
#include "engine/preparation.h"

#include "base/ascii.h"
#include "base/exception.h"
#include "base/number_text.h"
#include "engine/dataset.h"

namespace korvel::engine {
namespace {

// A band that ends within a millionth of a millimetre past the limit still fits, which absorbs
// floating-point rounding.
constexpr double kFitTolerance = 1e-6;

std::string lowerCase(std::string_view s) {
  std::string lower;
  appendLowerAscii(lower, s);
  return lower;
}

std::string sumKey(std::string_view band, const expr::Expression& argument) {
  // The band name is lower-cased, so "Data1" and "data1" share one total. The 0x1f byte keeps band
  // name and argument source apart, so "ab"+"c" and "a"+"bc" give different keys.
  return lowerCase(band) + '\x1f' + argument.source();
}

// An A4 page with 10 mm side margins gives 210 − 10 − 10 = 190 mm.
double bandWidth(const Page& page) { return page.width - page.marginLeft - page.marginRight; }

}  // namespace

PreparationPass::PreparationPass(Report& report, int totalPages, DateTime started, Script* script,
                                 TextMeasure& metrics, bool keepItems)
    : report_(report),
      keepItems_(keepItems),
      script_(script),
      metrics_(metrics),
      context_(report),
      handlers_(context_) {
  context_.totalPages = totalPages;
  context_.started = started;
  // The lambda captures this, so evaluations through context_ must not outlast the pass.
  context_.sums = [this](const expr::Aggregate& aggregate) { return sumOf(aggregate); };
}

std::vector<PreparedPage> PreparationPass::run() {
  // Sheets are numbered continuously across all the template's pages.
  for (Page& page : report_.pages) {
    header_ = footer_ = nullptr;
    std::vector<Band*> titles, data, summaries;
    for (Band& band : page.bands) {
      switch (band.kind) {
        case BandKind::ReportTitle:
          titles.push_back(&band);
          break;
        case BandKind::PageHeader:
          // Only the first header and the first footer of each page are used; any later ones are
          // ignored.
          header_ = header_ ? header_ : &band;
          break;
        case BandKind::PageFooter:
          footer_ = footer_ ? footer_ : &band;
          break;
        case BandKind::MasterData:
          data.push_back(&band);
          break;
        case BandKind::ReportSummary:
          summaries.push_back(&band);
          break;
      }
    }
    // Totals are collected before the first sheet starts, so the title's own aggregates already
    // have entries.
    collectSums(page);
    startSheet(page, titles);
    // All data bands print before any summary, whatever their order among the page's bands.
    for (Band* band : data) printRecords(page, *band);
    for (Band* band : summaries) printFitting(page, *band);
    endSheet(page);
  }
  return std::move(sheets_);
}

void PreparationPass::printRecords(const Page& page, Band& band) {
  if (band.dataset.empty()) {
    context_.line = 1;
    printFitting(page, band);
    return;
  }
  const DatasetEntry* entry = report_.findDataset(band.dataset);
  if (!entry || !entry->bound)
    throw EReportError(band.name + ": у набора данных «" + band.dataset + "» нет данных");
  Dataset& records = *entry->bound;
  // The cursor starts at the first record, and context_ is told after every cursor move.
  records.first();
  context_.forgetRecords();
  int line = 0;
  while (!records.eof()) {
    // Line numbers count records from 1 within this band.
    context_.line = ++line;
    printFitting(page, band);
    records.next();
    context_.forgetRecords();
  }
  // Leave the cursor where evaluations after the preparation expect it.
  records.first();
  context_.forgetRecords();
}

void PreparationPass::startSheet(const Page& page, const std::vector<Band*>& titles) {
  PreparedPage sheet;
  // Numbering continues across template pages: the first sheet of a second page after three sheets
  // is 4.
  sheet.number = static_cast<int>(sheets_.size()) + 1;
  sheet.widthMm = page.width;
  sheet.heightMm = page.height;
  // Sheets of a page are alike: room for as many items as the last one had.
  if (!sheets_.empty()) sheet.items.reserve(sheets_.back().items.size());
  sheets_.push_back(std::move(sheet));
  context_.sheetNumber = sheets_.back().number;
  // Every new sheet zeroes all totals, so an aggregate sums only the bands finished on the current
  // sheet.
  for (auto& [key, sum] : sums_) sum = 0;
  cursor_ = page.marginTop;
  sheetHasContent_ = false;
  // Taken before the titles print; if placing them opens new sheets, the count changes.
  const std::size_t sheetCount = sheets_.size();
  for (Band* title : titles) {
    RenderedBand rendered = render(page, *title);
    placeAcrossSheets(page, *title, rendered);
  }
  // Below the title on its sheet; a title that went on to further sheets
  // has the header at the top of each of them already.
  if (header_ && sheets_.size() == sheetCount) printOnce(page, *header_, cursor_);
}

void PreparationPass::endSheet(const Page& page) {
  // The footer sits at a fixed place above the bottom margin: 297 − 10 − 15 = 272 for a 15 mm
  // footer.
  if (footer_) printOnce(page, *footer_, page.height - page.marginBottom - footer_->height);
  // A finished sheet keeps no room for more items.
  sheets_.back().items.shrink_to_fit();
}

void PreparationPass::printOnce(const Page& page, Band& band, double top) {
  RenderedBand rendered = render(page, band);
  place(rendered.layout, page, top);
  // A footer sits at a fixed place and does not move the cursor.
  if (band.kind != BandKind::PageFooter) cursor_ = top + rendered.layout.height;
  accumulateSums(band);
  finish(rendered, band);
}

double PreparationPass::bottomLimit(const Page& page) const {
  // A4 with a 10 mm bottom margin and a 15 mm footer gives 297 − 10 − 15 = 272.
  return page.height - page.marginBottom - (footer_ ? footer_->height : 0);
}

void PreparationPass::printFitting(const Page& page, Band& band) {
  RenderedBand rendered = render(page, band);
  // Only a sheet that already has content is closed. A band too tall for an empty sheet prints
  // there anyway, so sheets are not opened without end. At cursor 260, height 15 and limit 272,
  // 275 exceeds 272 and a new sheet starts.
  if (sheetHasContent_ && cursor_ + rendered.layout.height > bottomLimit(page) + kFitTolerance) {
    endSheet(page);
    startSheet(page, {});
  }
  placeAcrossSheets(page, band, rendered);
}

// A growing band taller than the room left goes on over as many sheets as
// it needs, each with its page header and footer, instead of running past
// the sheet's bottom edge. The record belongs to the sheet it starts on,
// where its figures print: its sums and after-print handlers count there.
void PreparationPass::placeAcrossSheets(const Page& page, Band& band, RenderedBand& rendered) {
  LaidOutBand& layout = rendered.layout;
  bool finished = false;
  // Sums and after-print handlers run once per band, for the first part placed. Because this
  // happens before endSheet, the footer of that sheet includes the record.
  auto finishOnce = [&] {
    if (finished) return;
    finished = true;
    accumulateSums(band);
    finish(rendered, band);
  };
  while (band.grows && cursor_ + layout.height > bottomLimit(page) + kFitTolerance) {
    // The room passed is what is left above the footer on this sheet.
    std::optional<LaidOutBand> rest = splitBand(layout, bottomLimit(page) - cursor_);
    if (!rest && !sheetHasContent_) break;  // cannot be cut even on an empty sheet: printed as it is
    // When no part fits but the sheet has content, nothing is placed here; the whole band moves to
    // a new sheet and the loop tests it again.
    if (rest) {
      place(layout, page, cursor_);
      layout = std::move(*rest);
      finishOnce();
    }
    endSheet(page);
    startSheet(page, {});
  }
  place(layout, page, cursor_);
  cursor_ += layout.height;
  // A placed band marks the sheet as used, even when the band is a title.
  sheetHasContent_ = true;
  finishOnce();
}

PreparationPass::RenderedBand PreparationPass::render(const Page& page, Band& band) {
  RenderedBand rendered;
  // Lines and the literal flag of every text object are saved, because before-print handlers may
  // change them; finish puts them back.
  rendered.saved.reserve(band.objects.size());
  std::vector<std::string> texts(band.objects.size());
  for (BandObject& object : band.objects)
    if (auto* text = std::get_if<TextObject>(&object))
      rendered.saved.push_back({text, text->lines, text->literal});
  for (std::size_t i = 0; i < band.objects.size(); ++i) {
    auto* text = std::get_if<TextObject>(&band.objects[i]);
    if (!text) continue;
    // The value is cleared first, so it reflects only this evaluation.
    text->value.reset();
    // The handler runs before the text is evaluated, so its changes to the text show in the print.
    if (!text->onBeforePrint.empty()) callHandler(text->onBeforePrint, *text);
    // Texts are indexed by object position; line objects keep an empty string.
    texts[i] = context_.evaluateText(*text, parts_);
  }
  rendered.layout = layoutBand(band, std::move(texts), bandWidth(page), metrics_,
                               keepItems_ ? LayoutFor::Printing : LayoutFor::HeightOnly);
  // Without kept items there is no need to label them, so only the height is used.
  if (!keepItems_) return rendered;
  const BandLabels& labels = labelsOf(page, band);
  // Items are labelled by position from the name and font lists that labelsOf builds, one entry
  // per band object.
  for (std::size_t i = 0; i < rendered.layout.items.size(); ++i) {
    PreparedItem& item = rendered.layout.items[i];
    item.page = labels.page;
    item.band = labels.band;
    item.name = labels.names[i];
    if (item.kind == ItemKind::Text) item.font = labels.fonts[i];
  }
  return rendered;
}

const PreparationPass::BandLabels& PreparationPass::labelsOf(const Page& page, const Band& band) {
  // Labels are built once per band for the whole pass and looked up by the band's address.
  auto [it, inserted] = labels_.try_emplace(&band);
  BandLabels& labels = it->second;
  if (!inserted) return labels;
  labels.page = page.name;
  labels.band = band.name;
  for (const BandObject& object : band.objects) {
    labels.names.emplace_back(objectName(object));
    auto* text = std::get_if<TextObject>(&object);
    // A default Font for line objects keeps the font list aligned with the object indices.
    labels.fonts.emplace_back(text ? text->font : Font{});
  }
  return labels;
}

void PreparationPass::finish(RenderedBand& rendered, Band& band) {
  for (BandObject& object : band.objects) {
    auto* text = std::get_if<TextObject>(&object);
    // After-print handlers still see the evaluated text and value, since both are restored only
    // afterwards.
    if (text && !text->onAfterPrint.empty()) callHandler(text->onAfterPrint, *text);
  }
  for (SavedText& saved : rendered.saved) {
    // Restoring the saved lines undoes any change the handlers made while printing, so the next
    // record starts from the template text.
    saved.object->lines = std::move(saved.lines);
    saved.object->literal = saved.literal;
    saved.object->value.reset();
  }
}

void PreparationPass::place(LaidOutBand& layout, const Page& page, double top) {
  // Without kept items only heights and pagination are computed, and the laid-out items are
  // dropped.
  if (!keepItems_) {
    layout.items.clear();
    return;
  }
  std::vector<PreparedItem>& items = sheets_.back().items;
  for (PreparedItem& item : layout.items) {
    // Items are band-relative; the left margin and the band's top on the sheet make them
    // sheet-relative.
    item.leftMm += page.marginLeft;
    item.topMm += top;
    items.push_back(std::move(item));
  }
  layout.items.clear();
}

void PreparationPass::callHandler(const std::string& handler, const TextObject& object) {
  if (!script_) throw EReportError(object.name + ": в отчёте нет скрипта для обработчика «" + handler + "»");
  script_->call(handler, handlers_);
}

void PreparationPass::collectSums(const Page& page) {
  // Totals are rebuilt for each template page from the aggregates its texts use.
  tracked_.clear();
  sums_.clear();
  for (const Band& band : page.bands) {
    for (const BandObject& object : band.objects) {
      auto* text = std::get_if<TextObject>(&object);
      // Literal texts and texts without '[' hold no expressions, so they are skipped before
      // parsing.
      if (!text || text->literal) continue;
      std::string source = text->text();
      if (source.find('[') == std::string::npos) continue;
      const std::vector<expr::TextPart>* parts = nullptr;
      try {
        parts = &parts_.parts(source);
      } catch (const EReportError& e) {
        // A parse error is rethrown with the object's name in front.
        throw EReportError(text->name + ": " + e.message());
      }
      for (const expr::TextPart& part : *parts) {
        if (!part.expression) continue;
        for (const expr::Aggregate& aggregate : part.expression->aggregates()) {
          std::string key = sumKey(aggregate.band, *aggregate.argument);
          // Only a key's first appearance is tracked, so the same aggregate used in several
          // objects is summed once.
          if (sums_.emplace(key, 0.0).second)
            tracked_.push_back({lowerCase(aggregate.band), key, aggregate.argument});
        }
      }
    }
  }
}

void PreparationPass::accumulateSums(const Band& band) {
  if (tracked_.empty()) return;
  std::string name = lowerCase(band.name);
  for (const TrackedSum& tracked : tracked_) {
    // Names compare lower-cased, matching the band part of the key.
    if (tracked.band != name) continue;
    Value value;
    try {
      value = tracked.argument->evaluate(context_);
    } catch (const EReportError& e) {
      throw EReportError("SUM по бэнду " + band.name + ": " + e.message());
    }
    double& sum = sums_[tracked.key];
    // Numbers are added, non-empty text is converted with StrToFloat, and other values, empty text
    // among them, are ignored.
    if (value.isNumber()) {
      sum += value.toNumber();
    } else if (value.type() == ValueType::Text && !value.asText().empty()) {
      sum += StrToFloat(value.asText());
    }
  }
}

Value PreparationPass::sumOf(const expr::Aggregate& aggregate) const {
  auto it = sums_.find(sumKey(aggregate.band, *aggregate.argument));
  // An aggregate with no collected key yields 0.
  return Value::floating(it == sums_.end() ? 0.0 : it->second);
}

}  // namespace korvel::engine
