// The smallest host of libkorvel: a Qt application object of its own, one
// call of ShowBegRepForm, and the prepared waybill written to a PDF file
// instead of shown in the preview window.
//   minimal-host IdDoc AliasName output.pdf
// MDBConnect.ini lies beside the program; the alias is an ODBC data source.
#include <korvel/korvel.h>
#include <korvel/preview_document.h>

#include <QApplication>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <cstdio>
#include <string>
#include <utility>

namespace {

class PdfHost : public korvel::Application {
 public:
  PdfHost(std::string program, std::string pdfPath)
      : program_(std::move(program)), pdfPath_(std::move(pdfPath)) {}

  int pagesWritten = 0;
  int errors = 0;

  std::string title() const override { return "Minimal host"; }
  std::string executablePath() const override { return program_; }
  QWidget* mainForm() const override { return nullptr; }
  void showException(const std::string& className, const std::string& message) override {
    std::fprintf(stderr, "%s: %s\n", className.c_str(), message.c_str());
    ++errors;
  }
  void showMessage(const std::string& text) override { std::fprintf(stderr, "%s\n", text.c_str()); }

  void presentPreview(korvel::PreviewDocument& document) override {
    QPdfWriter pdf(QString::fromStdString(pdfPath_));
    pdf.setPageSize(QPageSize(QPageSize::A4));
    pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
    QPainter painter;
    if (!painter.begin(&pdf)) return showException("EPrinterError", "cannot write " + pdfPath_);
    const std::string error = document.paintInto(pdf, painter, false);
    if (!painter.end() || !error.empty()) return showException("EPrinterError", error);
    pagesWritten = document.pageCount();
  }

 private:
  std::string program_;
  std::string pdfPath_;
};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fputs("usage: minimal-host IdDoc AliasName output.pdf\n", stderr);
    return 2;
  }
  QApplication qt(argc, argv);
  PdfHost host(QCoreApplication::applicationFilePath().toStdString(), argv[3]);
  const unsigned char no = 0, yes = 1;
  ShowBegRepForm(&host, no, "Кладовщик Петрова Е.В.", no, yes, yes, "", "0012345", "", "АА", "", "", "", "",
                 yes, no, no, no, no, no, no, no, "", std::stoi(argv[1]), argv[2], "", "", "1", no, "", "",
                 "", "", "", "", "", "", "", "Договор № 14 от 03.01.2026");
  std::printf("pages: %d\n", host.pagesWritten);
  return host.errors == 0 && host.pagesWritten > 0 ? 0 : 1;
}
