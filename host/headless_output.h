// What the host does with previews when there is no window: the pages of
// every preview into one PDF file, the prepared reports into one JSON file
// ({"previews":[<dump of each preview>]}), each streamed as the previews
// come. A file is written under a temporary name in its target's folder
// and renamed over the target only when every byte of it was written, so a
// full disk leaves the target as it was and no half file beside it.
#pragma once

#include <memory>
#include <string>
#include <vector>

class QPainter;
class QPdfWriter;
class QSaveFile;

namespace korvel {
class PreviewDocument;
}

namespace korvel::host {

class HeadlessOutput {
 public:
  // An empty path: that file is not written.
  HeadlessOutput(std::string pdfPath, std::string dumpPath, std::string creator);
  ~HeadlessOutput();
  HeadlessOutput(const HeadlessOutput&) = delete;
  HeadlessOutput& operator=(const HeadlessOutput&) = delete;

  // Adds the preview to both files; returns what failed (nothing on
  // success). A file that failed is dropped and takes no more previews.
  std::vector<std::string> add(PreviewDocument& document);
  // Completes both files and puts them in place; returns what failed. The
  // dump is written also when there was no preview; the PDF only when there
  // was a page.
  std::vector<std::string> finish();

 private:
  struct Target {
    std::string path;
    std::unique_ptr<QSaveFile> file;
    bool failed = false;
  };

  std::string open(Target& target);
  std::string write(Target& target, const std::string& bytes);
  std::string commit(Target& target);
  std::string fail(Target& target, const std::string& why);
  std::string addPages(PreviewDocument& document);
  std::string openDump();
  std::string addDump(PreviewDocument& document);
  void closePdf();

  Target pdf_, dump_;
  std::string creator_;
  std::unique_ptr<QPdfWriter> pdfWriter_;
  std::unique_ptr<QPainter> pdfPainter_;
  int pdfPreviews_ = 0;
  int dumps_ = 0;
};

}  // namespace korvel::host
