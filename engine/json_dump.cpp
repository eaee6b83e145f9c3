// The JSON dump of a prepared report. Written by hand: the shape is fixed
// and small, and the numbers must come out rounded to hundredths. Numbers
// go through to_chars: a program reads the file back, so it must not
// depend on the process locale (Qt sets the user's, with a decimal comma).
#include <charconv>
#include <cmath>
#include <fstream>

#include "base/exception.h"
#include "base/utf8.h"
#include "engine/output.h"

namespace korvel::engine {
namespace {

void putString(std::string& out, std::string_view s) {
  out += '"';
  std::size_t i = 0;
  while (i < s.size()) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += static_cast<char>(c);
    } else if (c == '\n') {
      out += "\\n";
    } else if (c == '\r') {
      out += "\\r";
    } else if (c == '\t') {
      out += "\\t";
    } else if (c < 0x20) {
      static constexpr char kHex[] = "0123456789abcdef";
      out += "\\u00";
      out += kHex[c >> 4];
      out += kHex[c & 0xF];
    } else if (c < 0x80) {
      out += static_cast<char>(c);
    } else {
      // Copy a well-formed UTF-8 character; each byte of anything else
      // becomes U+FFFD, so the file is UTF-8 whatever the texts hold.
      const std::size_t length = utf8CharacterLength(s.substr(i));
      if (length != 0) {
        out.append(s.substr(i, length));
        i += length;
        continue;
      }
      out += "\xEF\xBF\xBD";
    }
    ++i;
  }
  out += '"';
}

void putNumber(std::string& out, double value) {
  double rounded = std::round(value * 100) / 100;
  if (!std::isfinite(rounded)) {
    out += "null";  // JSON has no infinities
    return;
  }
  if (rounded == 0) rounded = 0;  // no "-0"
  char buf[400];                  // the largest double in fixed notation with two decimals
  std::string_view text(buf,
                        std::to_chars(buf, buf + sizeof buf, rounded, std::chars_format::fixed, 2).ptr - buf);
  while (text.back() == '0') text.remove_suffix(1);
  if (text.back() == '.') text.remove_suffix(1);
  out += text;
}

void putValue(std::string& out, const std::optional<Value>& value) {
  if (!value || value->isNull()) {
    out += "null";
    return;
  }
  switch (value->type()) {
    case ValueType::Text:
      putString(out, value->asText());
      break;
    case ValueType::Integer:
      out += std::to_string(value->asInteger());
      break;
    case ValueType::Float: {
      const double number = value->asFloat();
      char buf[32];
      if (std::isfinite(number))
        out.append(buf, std::to_chars(buf, buf + sizeof buf, number, std::chars_format::general, 17).ptr);
      else
        out += "null";
      break;
    }
    case ValueType::Boolean:
      out += value->asBoolean() ? "true" : "false";
      break;
    case ValueType::DateTime:
    case ValueType::Null:
      out += "null";
      break;
  }
}

std::string frameCode(const Frame& frame) {
  if (!frame.any()) return "-";
  std::string code = frame.left && frame.right && frame.top && frame.bottom
                         ? "box"
                         : std::string(frame.left ? "L" : "") + (frame.right ? "R" : "") +
                               (frame.top ? "T" : "") + (frame.bottom ? "B" : "");
  if (frame.widthPx <= 0.1 + 1e-9) return code + " hair";
  if (frame.widthPx >= 3) return code + " thick";
  return code;
}

std::string alignCode(HAlign h, VAlign v) {
  std::string code(1, h == HAlign::Left ? 'L' : h == HAlign::Center ? 'C' : 'R');
  code += v == VAlign::Top ? 't' : v == VAlign::Center ? 'c' : 'b';
  return code;
}

void putItem(std::string& out, const PreparedItem& item) {
  out += item.kind == ItemKind::Text ? "{\"kind\":\"text\",\"name\":" : "{\"kind\":\"line\",\"name\":";
  putString(out, item.name.str());
  out += ",\"page\":";
  putString(out, item.page.str());
  out += ",\"band\":";
  putString(out, item.band.str());
  out += ",\"left_mm\":";
  putNumber(out, item.leftMm);
  out += ",\"top_mm\":";
  putNumber(out, item.topMm);
  out += ",\"width_mm\":";
  putNumber(out, item.widthMm);
  out += ",\"height_mm\":";
  putNumber(out, item.heightMm);
  if (item.kind == ItemKind::Text) {
    out += ",\"text\":";
    putString(out, item.text);
    out += ",\"font\":{\"family\":";
    putString(out, item.font->family);
    out += ",\"size_pt\":";
    putNumber(out, item.font->sizePt);
    out += item.font->bold ? ",\"bold\":true" : ",\"bold\":false";
    // Only when set, so that the dumps of reports without them stay as they were.
    if (item.font->italic) out += ",\"italic\":true";
    if (item.font->underline) out += ",\"underline\":true";
    out += '}';
    out += ",\"frame\":";
    putString(out, frameCode(item.frame));
    out += ",\"align\":";
    putString(out, alignCode(item.halign, item.valign));
  } else {
    out += item.vertical ? ",\"direction\":\"vertical\"" : ",\"direction\":\"horizontal\"";
    out += ",\"line_width_px\":";
    putNumber(out, item.lineWidthPx);
  }
  out += '}';
}

// The whole report through one buffer; flush(out) may hand the buffer on
// after each item, so that a file never needs the report as one text.
template <typename Flush>
void putReport(std::string& out, const PreparedReport& report, Flush&& flush) {
  out += "{\"copies\":" + std::to_string(report.copies) + ",\"variables\":[";
  for (std::size_t i = 0; i < report.variables.size(); ++i) {
    const PreparedVariable& v = report.variables[i];
    out += i ? ",{\"name\":" : "{\"name\":";
    putString(out, v.name);
    out += ",\"category\":";
    putString(out, v.category);
    out += ",\"value\":";
    putValue(out, v.value);
    out += '}';
  }
  out += "],\"pages\":[";
  for (std::size_t p = 0; p < report.pages.size(); ++p) {
    const PreparedPage& page = report.pages[p];
    out += p ? ",{\"number\":" : "{\"number\":";
    out += std::to_string(page.number);
    out += ",\"width_mm\":";
    putNumber(out, page.widthMm);
    out += ",\"height_mm\":";
    putNumber(out, page.heightMm);
    out += ",\"items\":[";
    for (std::size_t i = 0; i < page.items.size(); ++i) {
      if (i) out += ',';
      putItem(out, page.items[i]);
      flush(out);
    }
    out += "]}";
  }
  out += "]}";
}

}  // namespace

std::string dumpJson(const PreparedReport& report) {
  std::string out;
  putReport(out, report, [](std::string&) {});
  return out;
}

void writeJson(const PreparedReport& report, const std::string& path) {
  constexpr std::size_t kChunk = 1 << 16;
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  if (!file) throw EPrinterError("Не удалось записать файл JSON «" + path + "»");
  std::string out;
  out.reserve(2 * kChunk);
  auto write = [&](std::string& buffer) {
    file.write(buffer.data(), static_cast<std::streamsize>(buffer.size()));
    buffer.clear();
  };
  putReport(out, report, [&](std::string& buffer) {
    if (buffer.size() >= kChunk) write(buffer);
  });
  write(out);
  file.close();
  if (!file) throw EPrinterError("Не удалось записать файл JSON «" + path + "»");
}

}  // namespace korvel::engine
