// Band layout: word wrap, growth, shift modes, band growth, neighbour
// alignment and auto width.
#include <gtest/gtest.h>
#include <QString>
#include <algorithm>
#include <deque>

#include "engine/band_layout.h"
#include "engine/text_metrics.h"
#include "test_support.h"

namespace korvel::engine {
namespace {

using testing::onlyItem;

// Twelve short words, which are wider than any of the 20 mm text widths used below, so wrapping
// must produce several lines.
const char* const kLongText = "one two three four five six seven eight nine ten eleven twelve";

// Every character 2 mm wide, lines 5 mm high: layout without fonts.
class FixedWidthMeasure : public TextMeasure {
 public:
  double lineHeightMm(const Font&) override { return 5; }
  double ascentMm(const Font&) override { return 4; }
  // Width is 2 mm per byte, so a UTF-8 letter that takes more than one byte counts as wider; the
  // texts given to this measure are ASCII.
  double widthMm(std::string_view text, const Font&) override {
    return 2.0 * static_cast<double>(text.size());
  }
  bool fitsLine(std::string_view paragraph, const Font& font, double limitMm) override {
    return widthMm(paragraph, font) <= limitMm;
  }
  // Greedy wrapping that splits words at single blanks. A word joins the current line unless the
  // joined line would exceed the limit, and a line never stays empty, so an overlong word stands
  // alone. For example, "aaaa bbbb cccc" at 10 mm: "aaaa bbbb" is 18 mm, which is more than 10, so
  // the result is three lines.
  const std::vector<std::string>& wrap(std::string_view paragraph, const Font& font,
                                       double limitMm) override {
    std::vector<std::string>& lines = wrapped.emplace_back();
    std::string line;
    // The condition start <= size lets the last word, which has no blank after it, be handled;
    // find then returns npos, and min turns that into the text's end.
    for (std::size_t start = 0; start <= paragraph.size();) {
      const std::size_t end = std::min(paragraph.find(' ', start), paragraph.size());
      const std::string word(paragraph.substr(start, end - start));
      const std::string longer = line.empty() ? word : line + " " + word;
      if (!line.empty() && widthMm(longer, font) > limitMm) {
        lines.push_back(line);
        line = word;
      } else {
        line = longer;
      }
      start = end + 1;
    }
    lines.push_back(line);
    return lines;
  }
  // Each wrap result is stored here and returned by reference. A deque keeps earlier results in
  // place when new ones are added, so references already handed out stay valid.
  std::deque<std::vector<std::string>> wrapped;
};

TEST(Layout, BandsLayOutOverAMeasureOfTheirOwn) {
  Band band;
  band.grows = true;
  band.height = 5;
  TextObject text;
  text.name = "T";
  // Five 2 mm characters make 10 mm, plus the text gap on each side.
  text.width = 10 + 2 * kTextGapXMm;  // room for five characters
  text.height = 5;
  text.grow = true;
  band.objects.emplace_back(text);
  FixedWidthMeasure measure;
  const LaidOutBand laid = layoutBand(band, {"aaaa bbbb cccc"}, 190, measure);
  ASSERT_EQ(measure.wrapped.size(), 1u);
  EXPECT_EQ(measure.wrapped.front(), (std::vector<std::string>{"aaaa", "bbbb", "cccc"}));
  ASSERT_EQ(laid.items.size(), 1u);
  // Three 5 mm lines give at least 15 mm, and any vertical gap the layout adds must stay under one
  // more line.
  EXPECT_GE(laid.items[0].heightMm, 15);  // three lines of 5 mm
  EXPECT_LT(laid.items[0].heightMm, 20);
  EXPECT_GE(laid.height, laid.items[0].heightMm);
}

TEST(Layout, WordWrapBreaksAtBlanksAndInsideOverlongWords) {
  TextMetrics metrics;
  Font font{"Arial", 8, false};
  const double width = 20;
  // This uses the real TextMetrics. Each line must fit the width, must not be empty and must not
  // start with a blank, and rejoining the lines with single blanks must give back the text.
  // Together these mean breaks fall only at blanks, and each blank at a break is dropped.
  const auto& lines = metrics.wrap(kLongText, font, width);
  ASSERT_GT(lines.size(), 2u);
  std::string rejoined;
  for (const std::string& line : lines) {
    EXPECT_LE(metrics.widthMm(line, font), width);
    EXPECT_FALSE(line.empty());
    EXPECT_NE(line.front(), ' ');
    rejoined += (rejoined.empty() ? "" : " ") + line;
  }
  EXPECT_EQ(rejoined, kLongText);

  // An overlong word with no blanks must split into pieces whose concatenation is the word; at a
  // width of 0 each line still holds one character.
  const auto& broken = metrics.wrap("Грузоотправительгрузополучатель", font, 10);
  ASSERT_GT(broken.size(), 1u);
  std::string whole;
  for (const std::string& line : broken) whole += line;
  EXPECT_EQ(whole, "Грузоотправительгрузополучатель");
  EXPECT_EQ(metrics.wrap("fits", font, 100), std::vector<std::string>{"fits"});
  EXPECT_EQ(metrics.wrap("x", font, 0), std::vector<std::string>{"x"}) << "at least one character per line";
}

// A word too wide for a line breaks into the longest pieces that fit, one
// character (code point) at a time: the lines must be exactly those of
// adding characters one by one until the next would not fit.
std::vector<std::string> brokenCharacterByCharacter(const QString& word, TextMetrics& metrics,
                                                    const Font& font, double width) {
  // A reference result built by stepping one code point at a time: a high surrogate takes two
  // UTF-16 units, so a character beyond 16 bits is never split. The 1e-9 slack keeps rounding from
  // moving a break.
  std::vector<std::string> lines;
  QString line;
  for (qsizetype i = 0; i < word.size();) {
    const qsizetype length = word[i].isHighSurrogate() ? 2 : 1;
    const QString longer = line + word.mid(i, length);
    if (!line.isEmpty() && metrics.widthMm(longer.toStdString(), font) > width + 1e-9) {
      lines.push_back(line.toStdString());
      line = word.mid(i, length);
    } else {
      line = longer;
    }
    i += length;
  }
  lines.push_back(line.toStdString());
  return lines;
}

TEST(Layout, OverlongWordsBreakIntoTheLongestPiecesThatFit) {
  TextMetrics metrics;
  const Font font{"Arial", 8, false};
  QString digits, mixed;
  for (int i = 0; i < 3000; ++i) digits += QChar('0' + i % 10);
  // Every seventh character is an emoji beyond 16 bits, and the others alternate between a wide
  // Cyrillic letter and a narrow i, following i % 3.
  for (int i = 0; i < 700; ++i) mixed += QString::fromUtf8(i % 7 == 0 ? "😀" : i % 3 ? "Ж" : "i");
  const struct {
    const char* what;
    QString word;
    double width;
  } cases[] = {
      {"3000 digits", digits, 30},
      {"letters and characters beyond 16 bits", mixed, 17.3},
      {"a line of one character each", mixed.left(40), 0.5},
  };
  for (const auto& c : cases) {
    const std::string word = c.word.toStdString();
    EXPECT_EQ(metrics.wrap(word, font, c.width), brokenCharacterByCharacter(c.word, metrics, font, c.width))
        << c.what;
    // After a blank, the word starts a line of its own and breaks the same way.
    std::vector<std::string> afterBlank = brokenCharacterByCharacter(c.word, metrics, font, c.width);
    // "a" fits on its own line, and the word then begins a new line, breaking exactly as it did
    // alone.
    afterBlank.insert(afterBlank.begin(), "a");
    EXPECT_EQ(metrics.wrap("a " + word, font, c.width), afterBlank) << c.what << " after a blank";
  }
}

TEST(Layout, FontsResolveToMetricCompatibleFaces) {
  TextMetrics metrics;
  // Liberation Sans and Serif have the advance widths of Arial and Times
  // New Roman; 9 pt is 12 px at 96 dpi, and 7 pt prints as 9 px.
  EXPECT_NEAR(metrics.widthMm("0123456789", Font{"Arial", 9, false}), 10 * 0.556 * 12 * 25.4 / 96, 0.05);
  EXPECT_NEAR(metrics.widthMm("0123456789", Font{"Times New Roman", 9, false}), 10 * 0.5 * 12 * 25.4 / 96,
              0.05);
  EXPECT_NEAR(metrics.widthMm("0123456789", Font{"Arial", 7, false}), 10 * 0.556 * 9 * 25.4 / 96, 0.05);
}

// A band 20 mm high whose grower covers x 10–30 and starts at top 2. below uses the default shift
// and moves even though it does not overlap the grower sideways. apart and under shift only when
// they overlap it: under overlaps and moves, apart does not. chained overlaps below, which has
// moved, so it moves too. fixed never moves. beside starts at 3, below the grower's top but not
// wholly under it, so it stays. The next band carries after.
std::string growBand(bool grows) {
  return std::string("<band name=\"b\" kind=\"reportTitle\" height=\"20\" grows=\"") +
         (grows ? "true" : "false") +
         "\">"
         "<text name=\"grower\" left=\"10\" top=\"2\" width=\"20\" height=\"4\" font=\"Arial\" size=\"8\" "
         "grow=\"true\"><l>" +
         kLongText +
         "</l></text>"
         "<text name=\"below\" left=\"100\" top=\"6\" width=\"20\" height=\"4\"/>"
         "<text name=\"apart\" left=\"100\" top=\"6\" width=\"20\" height=\"4\" shift=\"overlapped\"/>"
         "<text name=\"under\" left=\"15\" top=\"8\" width=\"20\" height=\"4\" shift=\"overlapped\"/>"
         "<text name=\"chained\" left=\"100\" top=\"12\" width=\"20\" height=\"4\" shift=\"overlapped\"/>"
         "<text name=\"fixed\" left=\"10\" top=\"14\" width=\"20\" height=\"4\" shift=\"fixed\"/>"
         "<text name=\"beside\" left=\"40\" top=\"3\" width=\"20\" height=\"4\"/>"
         "<line name=\"rule\" left=\"0\" top=\"18\" width=\"190\" height=\"0\"/>"
         "</band><band name=\"next\" kind=\"reportSummary\" height=\"5\"><text name=\"after\"/></band>";
}

TEST(Layout, GrowingObjectsPushObjectsBelowByShiftMode) {
  Report report = testing::reportWithBands(growBand(true));
  PreparedReport prepared = report.prepare();
  PreparedItem grower = onlyItem(prepared, "grower");
  // growth is how far the grower's height exceeds its designed 4 mm; every shifted object and the
  // next band move down by this amount.
  double growth = grower.heightMm - 4;
  ASSERT_GT(growth, 4) << "the long text needs several lines";
  EXPECT_GT(grower.lines().size(), 3u);
  EXPECT_EQ(grower.text, kLongText);

  // The band begins 10 mm down the page, so each expected top is 10 plus the designed top, plus
  // growth for every object that shifts.
  EXPECT_NEAR(onlyItem(prepared, "below").topMm, 10 + 6 + growth, 1e-9);
  EXPECT_NEAR(onlyItem(prepared, "apart").topMm, 10 + 6, 1e-9) << "no overlap with the grown object";
  EXPECT_NEAR(onlyItem(prepared, "under").topMm, 10 + 8 + growth, 1e-9);
  EXPECT_NEAR(onlyItem(prepared, "chained").topMm, 10 + 12 + growth, 1e-9)
      << "pushed on by 'below', which moved";
  EXPECT_NEAR(onlyItem(prepared, "fixed").topMm, 10 + 14, 1e-9);
  EXPECT_NEAR(onlyItem(prepared, "beside").topMm, 10 + 3, 1e-9) << "not wholly below";
  EXPECT_NEAR(onlyItem(prepared, "rule").topMm, 10 + 18 + growth, 1e-9);
  // The band grows by the same amount, so after starts at 10 + 20 + growth.
  EXPECT_NEAR(onlyItem(prepared, "after").topMm, 10 + 20 + growth, 1e-9)
      << "the band grew, keeping its bottom gap";
  EXPECT_NEAR(onlyItem(prepared, "grower").leftMm, 20, 1e-9) << "left margin added";
}

// A report keeps its measurements from one preparation to the next; a
// change of font or width must still be laid out anew.
TEST(Layout, LaterPreparationsFollowChangedFontsAndWidths) {
  Report report = testing::reportWithBands(growBand(true));
  // Doubling the font size must give more lines, and four times the width must then give fewer,
  // even though measurements are kept from earlier preparations.
  const std::size_t designed = onlyItem(report.prepare(), "grower").lines().size();
  ASSERT_GT(designed, 3u);

  report.findText("grower").font.sizePt *= 2;
  const std::size_t larger = onlyItem(report.prepare(), "grower").lines().size();
  EXPECT_GT(larger, designed);

  report.findText("grower").width *= 4;
  EXPECT_LT(onlyItem(report.prepare(), "grower").lines().size(), larger);

  Report copy = report;
  copy.findText("grower").font.sizePt /= 2;
  // The copy is at the designed size but four times as wide, so it wraps to fewer lines than the
  // original design, which shows its layout follows its own width and font rather than stale
  // results.
  EXPECT_LT(onlyItem(copy.prepare(), "grower").lines().size(), designed) << "a copy shares the measurements";
}

TEST(Layout, BandsThatDoNotGrowKeepTheirHeightAndObjectsStayPut) {
  Report report = testing::reportWithBands(growBand(false));
  PreparedReport prepared = report.prepare();
  // The text still grows past 8 mm, but nothing is shifted: below stays at 10 + 6, and the next
  // band stays at 10 + 20.
  EXPECT_GT(onlyItem(prepared, "grower").heightMm, 8);
  EXPECT_NEAR(onlyItem(prepared, "below").topMm, 16, 1e-9);
  EXPECT_NEAR(onlyItem(prepared, "after").topMm, 30, 1e-9);
}

// A pass that only counts sheets lays bands out for their height alone:
// the height must be the one the printed layout has.
TEST(Layout, TheHeightAloneIsTheHeightOfThePrintedLayout) {
  TextMetrics metrics;
  for (bool grows : {true, false}) {
    Report report = testing::reportWithBands(growBand(grows));
    const Band& band = report.pages.front().bands.front();
    std::vector<std::string> texts;
    for (const BandObject& object : band.objects) {
      // Objects that are not text get an empty string, so the texts stay index-aligned with
      // band.objects.
      const auto* text = std::get_if<TextObject>(&object);
      texts.push_back(text ? text->text() : "");
    }
    const double printed = layoutBand(band, texts, 190, metrics).height;
    // The height-only layout must match the full layout exactly, and the height exceeds the
    // designed 20 mm only when the band grows.
    EXPECT_EQ(layoutBand(band, texts, 190, metrics, LayoutFor::HeightOnly).height, printed) << grows;
    EXPECT_EQ(printed > 20, grows);
  }
}

TEST(Layout, ObjectsNeverBecomeLowerThanDesigned) {
  Report report = testing::reportWithBands(
      "<band name=\"b\" kind=\"reportTitle\" height=\"20\" grows=\"true\"><text name=\"t\" width=\"50\" "
      "height=\"9\" grow=\"true\"><l>short</l></text></band>");
  // A short text that needs less than the designed 9 mm keeps 9 mm.
  EXPECT_EQ(onlyItem(report.prepare(), "t").heightMm, 9);
}

TEST(Layout, NeighbourAlignmentAndAutoWidth) {
  Report report = testing::reportWithBands(
      "<band name=\"b\" kind=\"reportSummary\" height=\"20\">"
      "<text name=\"caption\" left=\"96\" top=\"21\" width=\"24\" height=\"3.5\" size=\"7\"><l>По "
      "доверенности "
      "№</l></text>"
      "<text name=\"number\" left=\"120\" top=\"21\" width=\"8\" height=\"3.5\" size=\"7\" "
      "autoWidth=\"true\"/>"
      "<text name=\"rest\" left=\"128\" top=\"21\" width=\"62\" height=\"3.5\" size=\"7\" grow=\"true\" "
      "neighbour=\"followsLeft\"><l>от 01.02.2024</l></text>"
      "<text name=\"first\" left=\"5\" top=\"0\" width=\"10\" height=\"3\" neighbour=\"followsLeft\"/>"
      "<text name=\"label\" left=\"1\" top=\"5\" width=\"24\" height=\"3.5\" neighbour=\"endsAtRight\"/>"
      "<text name=\"box\" left=\"30\" top=\"4\" width=\"37\" height=\"6.5\"/>"
      "<text name=\"last\" left=\"150\" top=\"5\" width=\"20\" height=\"3\" neighbour=\"endsAtRight\"/>"
      "</band>");
  TextObject& number = report.findText("number");
  for (const char* text : {"1234567", ""}) {
    number.setText(text);
    PreparedReport prepared = report.prepare();
    PreparedItem placed = onlyItem(prepared, "number"), rest = onlyItem(prepared, "rest");
    TextMetrics metrics;
    // autoWidth makes number exactly as wide as its text plus a gap on each side, which for the
    // empty text is the two gaps alone; rest then starts where number ends.
    EXPECT_NEAR(placed.widthMm, metrics.widthMm(text, Font{"Arial", 7, false}) + 2 * kTextGapXMm, 1e-9);
    EXPECT_NEAR(rest.leftMm, placed.leftMm + placed.widthMm, 1e-9) << "follows its left neighbour";
    // The right edge of the band is 10 + 190 = 200 mm, so rest keeps 62 mm only while it starts at
    // or before 138 mm.
    EXPECT_NEAR(rest.widthMm, std::min(62.0, 10 + 190 - rest.leftMm), 1e-9)
        << "designed width, but never past the band's right edge";
  }
  PreparedReport prepared = report.prepare();
  // first follows a left neighbour but has none, so it moves to the band's left edge at 10. label
  // ends where box starts, at 30 mm into the band, giving 10 + 30 − 24 = 16. last has no right
  // neighbour, so it ends at the band's right edge: 200 − 20.
  EXPECT_NEAR(onlyItem(prepared, "first").leftMm, 10, 1e-9) << "band's left edge";
  EXPECT_NEAR(onlyItem(prepared, "label").leftMm, 10 + 30 - 24, 1e-9)
      << "ends where its right neighbour starts";
  EXPECT_NEAR(onlyItem(prepared, "last").leftMm, 10 + 190 - 20, 1e-9) << "band's right edge";
}

// The power-of-attorney line of the demo waybill: the number box is 22.5 mm
// wide, so the rest starts at 142.5 mm of the band; at its designed 62 mm it
// would end at 214.5 mm of a 210 mm page.
TEST(Layout, FollowerPushedRightStaysInsideTheBandAndGrowsDown) {
  Report report = testing::reportWithBands(
      "<band name=\"b\" kind=\"reportSummary\" height=\"40\" grows=\"true\">"
      "<text name=\"number\" left=\"120\" top=\"21\" width=\"22.5\" height=\"3.5\" size=\"7\"/>"
      "<text name=\"rest\" left=\"128\" top=\"21\" width=\"62\" height=\"3.5\" size=\"7\" grow=\"true\" "
      "neighbour=\"followsLeft\"><l> от 01.02.2024г. выданной ООО «Ромашка-Трейд» Минского района  "
      "Иванов Иван Иванович</l></text>"
      "</band>");
  // number ends at 120 + 22.5 = 142.5, so rest starts there, 10 mm down the page adds nothing
  // sideways but the margin puts it at 152.5. Its width is cut to 190 − 142.5 = 47.5 mm, and the
  // text wraps to more lines, growing the object downward.
  const PreparedItem rest = onlyItem(report.prepare(), "rest");
  EXPECT_NEAR(rest.leftMm, 10 + 142.5, 1e-9);
  EXPECT_NEAR(rest.leftMm + rest.widthMm, 10 + 190, 1e-9) << "ends at the band's right edge, 200 mm";
  EXPECT_GT(rest.heightMm, 3.5) << "the text takes more lines instead";
}

}  // namespace
}  // namespace korvel::engine
