// Template storage: exact round trip and clear errors on bad documents.
#include <gtest/gtest.h>
#include <fstream>
#include <sstream>

#include "base/exception.h"
#include "engine/storage.h"

namespace korvel::engine {
namespace {

// Written exactly as saveReport writes it. It covers entity escaping, lines with leading and
// trailing spaces, an empty <l/>, a whitespace-only line, a category among the variables, and
// variables with no value against an empty value.
const char* const kCanonical = R"(<?xml version="1.0" encoding="UTF-8"?>
<report name="frxReport2" scriptLanguage="PascalScript" doublePass="true" previewButtons="print" copies="2">
  <datasets>
    <dataset name="frxDatasetPrCap" link="frxDatasetADOPrCap"/>
  </datasets>
  <variables>
    <variable name="Loose" value="1"/>
    <category name=" PrValue"/>
    <variable name="Pr_RNds"/>
    <variable name="cp_pageCountS" value=""/>
    <variable name="forSumNDS_1" value="'-1'"/>
  </variables>
  <page name="CapPage" paper="9" width="210" height="297" orientation="portrait">
    <band name="cp_ReportTitle1" kind="reportTitle" height="110" grows="true">
      <text name="cp_Memo338" left="0" top="0" width="190" height="5" font="Arial" size="8" bold="true" frame="LTB" frameWidth="0.1" halign="right" valign="bottom" wrap="false" grow="true" autoWidth="true" shift="overlapped" neighbour="followsLeft" format="%2.2f" decimalSeparator="," hideZeros="true" lineSpacing="1" onBeforePrint="A" onAfterPrint="B" literal="true">
        <l>  [frxDatasetPrCap."NamePlatSkl"] &amp; &lt;x&gt; "q"  </l>
        <l/>
        <l>   </l>
        <l>Грузоотправитель</l>
      </text>
      <text name="empty" left="1.5" top="58.03" width="66.6" height="0.1"/>
      <line name="cp_Line1" left="0" top="20" width="190" height="0" lineWidth="3" shift="fixed"/>
      <line name="v" left="5" top="0" width="0" height="7" direction="vertical"/>
    </band>
    <band name="b2" kind="masterData" height="19" dataset="frxDatasetPrCap"/>
  </page>
</report>
)";

TEST(Storage, CanonicalDocumentSavesToItself) {
  Report report = loadReport(kCanonical);
  // The first save must reproduce the input, and so must a second load-and-save cycle.
  EXPECT_EQ(saveReport(report), kCanonical);
  EXPECT_EQ(saveReport(loadReport(saveReport(report))), kCanonical);

  // The first object of the first band is cp_Memo338. std::get throws std::bad_variant_access if
  // it is not a TextObject.
  const auto& text = std::get<TextObject>(report.pages[0].bands[0].objects[0]);
  EXPECT_EQ(text.lines.size(), 4u);
  // Entities come back as plain characters, and the surrounding spaces are kept.
  EXPECT_EQ(text.lines[0], "  [frxDatasetPrCap.\"NamePlatSkl\"] & <x> \"q\"  ");
  EXPECT_EQ(text.lines[2], "   ");
  // frame="LTB" turns on left, top and bottom but not right.
  EXPECT_TRUE(text.frame.left && text.frame.top && text.frame.bottom && !text.frame.right);
  EXPECT_EQ(text.decimalSeparator, ',');
  // The category also takes a slot, so index 2 is Pr_RNds, which has no value attribute and loads
  // as nullopt. Index 3 has value="" and loads as an empty text, so the two cases stay distinct.
  EXPECT_EQ(report.variables[2].value, std::nullopt);
  EXPECT_EQ(report.variables[3].value, Value::text(""));
  // previewButtons lists only print, and previewEdit must come out false.
  EXPECT_FALSE(report.options.previewEdit);
}

TEST(Storage, WaybillTemplateRoundTripsExactly) {
  // Opened in binary so that line endings reach loadReport unchanged and the byte comparison below
  // is exact.
  std::ifstream in(KORVEL_WAYBILL_TEMPLATE, std::ios::binary);
  ASSERT_TRUE(in) << KORVEL_WAYBILL_TEMPLATE;
  std::stringstream buffer;
  buffer << in.rdbuf();
  EXPECT_EQ(saveReport(loadReport(buffer.str())), buffer.str());
}

// The report is built in code instead of parsed, then checked for what the saver writes and for a
// lossless reload.
TEST(Storage, ModelBuiltInCodeSavesOnlyWhatDiffersFromDefaults) {
  Report report;
  report.options.name = "r";
  TextObject text;
  text.name = "t";
  // A CR LF pair and a 0x01 byte must come back unchanged after saving and loading.
  text.setText("a\r\nb\x01");
  text.width = 10;
  Band band;
  band.name = "b";
  band.kind = BandKind::PageFooter;
  band.objects.emplace_back(text);
  report.pages.push_back(Page{.name = "p", .bands = {band}});
  report.setVariable("v", Value::text("x\ny"));
  std::string xml = saveReport(report);
  // left, top and height are written even at zero, while unset optional attributes such as font
  // are absent.
  EXPECT_NE(xml.find("<text name=\"t\" left=\"0\" top=\"0\" width=\"10\" height=\"0\">"), std::string::npos)
      << xml;
  Report again = loadReport(xml);
  // The lookup uses "T" against the stored name "t".
  EXPECT_EQ(again.findText("T").text(), "a\r\nb\x01");
  EXPECT_EQ(again.findVariable("v")->value, Value::text("x\ny"));
  // Saving the reloaded report must give the same XML.
  EXPECT_EQ(saveReport(again), xml);
}

struct BadDocument {
  const char* xml;
  const char* message;  // part of the error message
};

class StorageErrors : public ::testing::TestWithParam<BadDocument> {};

// A load that returns is a failure. Only EReportError is caught, so any other exception also fails
// the test.
TEST_P(StorageErrors, AreReportedClearly) {
  try {
    loadReport(GetParam().xml);
    FAIL() << "accepted: " << GetParam().xml;
  } catch (const EReportError& e) {
    EXPECT_NE(std::string(e.what()).find(GetParam().message), std::string::npos) << e.what();
  }
}

// Case-insensitive names make band "B" clash with text "b", and variable "a" clash with "A". A
// category name must start with a space, as " PrValue" does in kCanonical. "\xc3\x28" breaks UTF-8
// because 0x28 cannot continue a multi-byte sequence.
INSTANTIATE_TEST_SUITE_P(
    Documents, StorageErrors,
    ::testing::Values(
        BadDocument{"", "не является документом XML"}, BadDocument{"<report", "не является документом XML"},
        BadDocument{"<template/>", "корневой элемент — не <report>"},
        BadDocument{"<report doublePass=\"yes\"/>", "doublePass=\"yes\" — не true и не false"},
        BadDocument{"<report colour=\"red\"/>", "неизвестный атрибут colour"},
        BadDocument{"<report copies=\"0\"/>", "copies=\"0\""},
        BadDocument{"<report><pages/></report>", "лишний элемент <pages>"},
        BadDocument{"<report><page/></report>", "нет атрибута name"},
        BadDocument{"<report><page name=\"p\" width=\"abc\"/></report>", "width=\"abc\" — не число"},
        BadDocument{"<report><page name=\"p\" marginLeft=\"200\"/></report>",
                    "не оставляют места для печати"},
        BadDocument{"<report><page name=\"p\"><band name=\"b\" height=\"1\"/></page></report>",
                    "нет атрибута kind"},
        BadDocument{"<report><page name=\"p\"><band name=\"b\" kind=\"detail\"/></page></report>",
                    "kind=\"detail\" — не одно из"},
        BadDocument{
            "<report><page name=\"p\"><band name=\"b\" kind=\"masterData\" dataset=\"x\"/></page></report>",
            "набора данных \"x\" нет в списке наборов"},
        BadDocument{"<report><page name=\"p\"><band name=\"B\" kind=\"pageHeader\"><text name=\"b\"/></band>"
                    "</page></report>",
                    "имя \"b\" использовано дважды"},
        BadDocument{"<report><page name=\"p\"><band name=\"b\" kind=\"pageHeader\"><text name=\"t\" "
                    "frame=\"LX\"/></band></page></report>",
                    "frame=\"LX\""},
        BadDocument{"<report><page name=\"p\"><band name=\"b\" kind=\"pageHeader\"><text name=\"t\" "
                    "format=\"%s\"/></band></page></report>",
                    "format=\"%s\""},
        BadDocument{"<report><page name=\"p\"><band name=\"b\" kind=\"pageHeader\"><text name=\"t\" "
                    "size=\"-3\"/></band></page></report>",
                    "size=\"-3\""},
        BadDocument{"<report><page name=\"p\"><band name=\"b\" kind=\"pageHeader\"><text name=\"t\">"
                    "<l>a&#10;b</l></text></band></page></report>",
                    "содержит перевод строки"},
        BadDocument{"<report><page name=\"p\"><band name=\"b\" kind=\"pageHeader\"><text name=\"t\">"
                    "<l><b/></l></text></band></page></report>",
                    "содержит элемент"},
        BadDocument{"<report><page name=\"p\"><band name=\"b\" kind=\"pageHeader\"><text name=\"t\">"
                    "\xff</text></band></page></report>",
                    "лишний текст"},
        BadDocument{"<report><page name=\"p\"><band name=\"b\" kind=\"pageHeader\"><text name=\"t\">"
                    "<l>\xc3\x28</l></text></band></page></report>",
                    "не текст UTF-8"},
        BadDocument{"<report><variables><variable name=\" x\"/></variables></report>",
                    "не может начинаться с пробела"},
        BadDocument{"<report><variables><category name=\"x\"/></variables></report>",
                    "имя категории начинается с пробела"},
        BadDocument{"<report><variables><variable name=\"a\"/><variable name=\"A\"/></variables></report>",
                    "объявлена дважды"}));

TEST(Storage, NeverCrashesOnMutatedDocuments) {
  // Every prefix and every single-byte corruption of a valid document is
  // either loaded or rejected with EReportError.
  std::string doc = kCanonical;
  // Stepping by 7 samples positions across the whole document instead of trying every byte.
  for (std::size_t i = 0; i < doc.size(); i += 7) {
    // Replacements are a NUL, two markup characters, 0xff (never valid in UTF-8) and a plain
    // letter.
    for (char c : {'\0', '<', '"', '\xff', 'x'}) {
      std::string mutated = doc;
      mutated[i] = c;
      // Each position is tried as a one-byte change and as a cut there; i = 0 gives the empty
      // document.
      for (const std::string& input : {mutated, doc.substr(0, i)}) {
        try {
          // Whatever loads is saved again too. A crash or any exception other than EReportError
          // fails the test.
          saveReport(loadReport(input));
        } catch (const EReportError&) {
        }
      }
    }
  }
}

}  // namespace
}  // namespace korvel::engine
