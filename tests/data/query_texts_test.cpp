// Facts about the stored query texts, worked out by hand from what each
// query must do: which tables it joins and how, which columns it selects,
// its filter and order, and its parameters in the order they are bound.
// Whitespace is compared only where the text goes to the server as is
// (the blank line of the header, the batch of the proxy holders).
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "data/queries.h"
#include "db/sql_parameters.h"

namespace korvel::data {
namespace {

// The lines joined as the connection sends them.
std::string textOf(const QueryDecl& decl) {
  std::string text;
  for (auto part : decl.sql) text += std::string(part) + "\r\n";
  return text;
}

// The text with every run of blanks and line breaks made one blank.
std::string flat(const QueryDecl& decl) { return std::regex_replace(textOf(decl), std::regex("\\s+"), " "); }

// "LEFT tbObl tbOblPlat": each join's kind, table and alias, in order.
std::vector<std::string> joins(const QueryDecl& decl) {
  static const std::regex join("(LEFT OUTER|LEFT|INNER)\\s+JOIN\\s+(\\w+)(\\s+(?!ON\\b)(\\w+))?",
                               std::regex::icase);
  std::vector<std::string> found;
  const std::string text = flat(decl);
  for (std::sregex_iterator it(text.begin(), text.end(), join), end; it != end; ++it) {
    std::string kind = (*it)[1];
    for (char& c : kind) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    found.push_back(kind + " " + (*it)[2].str() + ((*it)[4].matched ? " " + (*it)[4].str() : ""));
  }
  return found;
}

bool holds(const QueryDecl& decl, const std::string& part) {
  return flat(decl).find(part) != std::string::npos;
}

TEST(QueryTexts, HeaderJoinsThePayersOfEnterpriseAndWarehouseWithTheirRegions) {
  const std::vector<std::string> expected = {"LEFT DocCaption",
                                             "LEFT tbPredpr",
                                             "LEFT tbPredpr tbPlat",
                                             "LEFT tbObl tbOblPlat",
                                             "LEFT tbRaion tbRaionPlat",
                                             "LEFT tbPredpr tbSkl",
                                             "LEFT tbPredpr tbPlatSkl",
                                             "LEFT tbObl tbOblPlatSkl",
                                             "LEFT tbRaion tbRaionPlatSkl"};
  EXPECT_EQ(joins(prCapQuery), expected);
  EXPECT_EQ(joins(legacy::prCapQuery), expected);
  // The payer's contract comes first, ahead of PrintCaption's own column
  // of the same name; the earlier revision has only the latter.
  EXPECT_EQ(flat(prCapQuery).find("SELECT tbPlat.Dogovor, PrintCaption.* "), 0u);
  EXPECT_EQ(flat(legacy::prCapQuery).find("SELECT PrintCaption.* "), 0u);
  EXPECT_FALSE(holds(legacy::prCapQuery, "tbPlat.Dogovor"));
  for (const QueryDecl* q : {&prCapQuery, &legacy::prCapQuery}) {
    EXPECT_TRUE(holds(*q, "(DocCaption.SumSkidPokup9+DocCaption.SumSkidPokup16) as SumSkidPokup"));
    EXPECT_TRUE(holds(*q, "tbRaionPlatSkl.nameRaion as RaionPlatSkl"));
    EXPECT_TRUE(holds(*q, "WHERE PrintCaption.IdDoc = :idDoc"));
    // The stored text keeps its empty line after the first join.
    EXPECT_NE(textOf(*q).find("PrintCaption.idDoc\r\n\r\nLEFT JOIN tbPredpr"), std::string::npos);
  }
}

TEST(QueryTexts, LinesJoinTheGoodsProducerAndCountryInTheGroupsOrder) {
  EXPECT_EQ(joins(adoPrStrQuery),
            (std::vector<std::string>{"INNER sprtovar", "LEFT OUTER tbPredpr", "LEFT OUTER tbCountry"}));
  EXPECT_EQ(joins(legacy::prStrQuery),
            (std::vector<std::string>{"LEFT OUTER tbPredpr", "LEFT OUTER tbCountry", "INNER sprtovar"}));
  EXPECT_EQ(prStrQuery.sql.data(), adoPrStrQuery.sql.data());  // one text for both connections
  for (const QueryDecl* q : {&adoPrStrQuery, &legacy::prStrQuery}) {
    EXPECT_TRUE(holds(*q, "ISNULL(tbPredpr.NamePredprShort,'') As NamePredpr"));
    EXPECT_TRUE(holds(*q, "ISNULL(tbCountry.NameCountry,'') As NameCountry"));
    EXPECT_TRUE(holds(*q, "sprtovar.priznsyria"));
    EXPECT_TRUE(holds(*q, "PrintString.IdDoc= :Iddoc"));
  }
  EXPECT_TRUE(holds(adoPrStrQuery, "ORDER BY PrintString.KodGr, PrintString.KodPgr,printstring.NameVidTov"));
  EXPECT_TRUE(holds(legacy::prStrQuery, "ORDER BY PrintString.KodGr, PrintString.KodPgr,NameVidTov"));
  // The transport tax of the supplier and the colour are the current
  // revision's additions.
  EXPECT_TRUE(holds(adoPrStrQuery, "printstring.NalTrPost, IsNull(sprtovar.idcolor, 0) As idcolor"));
  EXPECT_FALSE(holds(legacy::prStrQuery, "NalTrPost"));
  EXPECT_FALSE(holds(legacy::prStrQuery, "idcolor"));
}

TEST(QueryTexts, ProxyHoldersFallBackToThePayersProxies) {
  const std::string text = flat(fioDovQuery);
  const std::size_t own = text.find("select Fio from tbDover where (idpredpr=:idpredpr)");
  const std::size_t otherwise = text.find(" else ");
  const std::size_t payer = text.find(
      "select Fio from tbDover where idpredpr=(select idplat from tbpredpr where idpredpr=:idpredpr)");
  EXPECT_EQ(text.find("if exists (select * from tbDover where (idpredpr=:idpredpr) )"), 0u);
  ASSERT_NE(own, std::string::npos);
  ASSERT_NE(otherwise, std::string::npos);
  ASSERT_NE(payer, std::string::npos);
  EXPECT_LT(own, otherwise);
  EXPECT_LT(otherwise, payer);
}

TEST(QueryTexts, ParametersNamedInTheTexts) {
  struct Case {
    const QueryDecl* decl;
    std::vector<std::string> names;
  };
  const Case cases[] = {
      {&prCapQuery, {"idDoc"}},
      {&adoPrStrQuery, {"Iddoc"}},
      {&sumBnsQuery, {"iddoc"}},
      {&nameGrPrQuery, {"iddoc"}},
      {&fioDovQuery, {"idpredpr", "idpredpr", "idpredpr"}},
  };
  for (const auto& c : cases) EXPECT_EQ(db::parameterize(textOf(*c.decl)).names, c.names) << c.decl->name;
}

}  // namespace
}  // namespace korvel::data
