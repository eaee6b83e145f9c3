// The options of a ShowBegRepForm call, declared once. Every list of them
// is made from this table: the Settings record, both exports' parameter
// lists and argument copying, the earlier revision's hidden controls, the
// sample host's options and calls. The public headers spell the exports
// out for host programmers; the exports check them against this table
// when they are compiled (library/public_signature.h).
//
// X(number, name, kind, box, control, hostDefault, help)
//   number       the parameter's place in the call (1 is the application)
//   name         the parameter, the Settings field and the host's option
//   kind         how it travels and is kept (option_kind below)
//   box, control the earlier revision's hidden control: CheckBox, EditBox
//                or NoBox (the option goes straight to the connection or
//                the reports), and its name
//   hostDefault  what the sample host passes when not told otherwise
//   help         one line on what the option carries
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// The earlier revision takes parameters 2 to 38.
#define KORVEL_EARLIER_CALL_OPTIONS(X)                                                                 \
  X(2, ReturnTypeTrPredpr, Flag, CheckBox, forReturnTypeTrPredpr, "0",                                 \
    "report variables forTrPredpr, cp_forTrPredpr")                                                    \
  X(3, OtpRaz, Text, EditBox, forOtpRaz, "", "who authorised the release")                             \
  X(4, Tr, Flag, CheckBox, TrCheckBox, "0", "the consignee pays the carriage")                         \
  X(5, SumNDS_1, Flag, CheckBox, forSumNDS_1, "1", "print the document's own VAT, not retail VAT")     \
  X(6, VsegoSNDS_1, Flag, CheckBox, forVsegoSNDS_1, "1", "column switch Pr_RNds")                      \
  X(7, VesTr, Text, EditBox, forVesTrEdit, "0", "extra mass, kg")                                      \
  X(8, TTN, Text, EditBox, forTTNEdit, "", "waybill number")                                           \
  X(9, NumDoc, Text, EditBox, forNumDoc, "", "document number, printed when PRAll is one blank")       \
  X(10, Seria, Text, EditBox, forSeria, "", "waybill series")                                          \
  X(11, Pogr, Text, EditBox, forPogr, "", "loading point")                                             \
  X(12, Razg, Text, EditBox, forRazg, "", "unloading point")                                           \
  X(13, VidPer, Text, EditBox, forVidPer, "", "excise-stamp check device")                             \
  X(14, Prim, Text, EditBox, forPrim, "", "note")                                                      \
  X(15, Stoimost, Flag, CheckBox, forStoimost, "1", "column switch Pr_CenOpt")                         \
  X(16, Stoimost2_1, Flag, CheckBox, forStoimost2_1, "0", "column switch Pr_SchCenPriobr")             \
  X(17, Stoimost2_2, Flag, CheckBox, forStoimost2_2, "0", "column switch Pr_CenRoz")                   \
  X(18, CheckNastrGrTov, Flag, CheckBox, forCheckNastrGrTov, "0", "report variable IdCheckNastrGrTov") \
  X(19, Pr_CenPriobr, Flag, CheckBox, forPr_CenPriobr, "0", "column switch Pr_CenPriobr")              \
  X(20, Pr_CenTr, Flag, CheckBox, forPr_CenTr, "0", "column switch Pr_CenTr")                          \
  X(21, Pr_ProcTr, Flag, CheckBox, forPr_ProcTr, "0", "column switch Pr_ProcTr")                       \
  X(22, Pr_CenWNal, Flag, CheckBox, forPr_CenWNal, "0", "column switch Pr_CenWNal")                    \
  X(23, PRAll, Text, EditBox, forPRAll, "", "print mode: \" \", \"*\" or other")                       \
  X(24, IdDoc, Number, EditBox, forIdDoc, "1", "document to print")                                    \
  X(25, AliasName, Text, NoBox, _, "MainDatabase", "database alias (ODBC data source)")                \
  X(26, DbParam1, Login, NoBox, _, "USER NAME=korvel", "user-name line, first 25 characters used")     \
  X(27, DbParam2, Login, NoBox, _, "PASSWORD=", "password line, first 25 characters used")             \
  X(28, Copies, Count, NoBox, _, "1", "whole number of copies")                                        \
  X(29, Face3, Flag, CheckBox, forFace3, "0", "a third party pays the carriage")                       \
  X(30, DateDov, Text, EditBox, forDateDov, "", "date of the power of attorney")                       \
  X(31, VlTr, Text, EditBox, forVlTr, "", "kept, not used")                                            \
  X(32, SposPogr, Text, EditBox, forSposPogr, "", "loading method")                                    \
  X(33, SposRazgr, Text, EditBox, forSposRazgr, "", "unloading method")                                \
  X(34, VrPrib, Text, EditBox, forVrPrib, "", "arrival time")                                          \
  X(35, VrUb, Text, EditBox, forVrUb, "", "departure time")                                            \
  X(36, VrProst, Text, EditBox, forVrProst, "", "idle time")                                           \
  X(37, MOLGruzPoluch, Text, EditBox, forMOLGruzPoluch, "", "who accepted the goods")                  \
  X(38, NomPric, Text, EditBox, forNomPric, "", "trailer")

// The current revision adds the basis of release.
#define KORVEL_CALL_OPTIONS(X) \
  KORVEL_EARLIER_CALL_OPTIONS(X) X(39, Agreement, Text, NoBox, _, "", "basis of release")

namespace korvel::form::option_kind {

// Argument: the parameter's type in the exported function.
// Field: what Settings keeps of it.
struct Flag {
  using Argument = unsigned char;
  using Field = bool;
  static Field initial() { return false; }
};
struct Text {
  using Argument = const char*;
  using Field = std::string;
  static Field initial() { return {}; }
};
// The document identifier, passed as a number.
struct Number {
  using Argument = std::int32_t;
  using Field = std::int32_t;
  static Field initial() { return 0; }
};
// The copies, passed as text and kept as a number.
struct Count {
  using Argument = const char*;
  using Field = std::int32_t;
  static Field initial() { return 1; }
};
// A login line: kept as its first dbParamLength characters.
struct Login {
  using Argument = const char*;
  using Field = std::string;
  static Field initial() { return {}; }
};

}  // namespace korvel::form::option_kind

namespace korvel::form {

// The login lines are short strings of this many characters.
inline constexpr std::size_t dbParamLength = 25;

}  // namespace korvel::form
