/*
 * Streams each presented preview into up to two files: its pages into one PDF through a QPdfWriter
 * and QPainter that stay open across calls, and its JSON dump into one array in a second file.
 * Each file is a Target holding a path, a QSaveFile opened on first use and a failed flag. open,
 * write and commit return empty text on success; otherwise they go through fail, which drops the
 * save file and marks the target so later calls skip it. add is called once per preview and finish
 * once at the end, where the painter is ended before the PDF is committed and the dump gets its
 * closing brackets.
 */
#include "host/headless_output.h"

#include <QFileInfo>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>

#include "korvel/preview_document.h"

namespace korvel::host {

HeadlessOutput::HeadlessOutput(std::string pdfPath, std::string dumpPath, std::string creator)
    : creator_(std::move(creator)) {
  pdf_.path = std::move(pdfPath);
  dump_.path = std::move(dumpPath);
}

HeadlessOutput::~HeadlessOutput() {
  // Unfinished files are dropped with their temporary names.
  closePdf();
}

std::string HeadlessOutput::fail(Target& target, const std::string& why) {
  // The writer and painter draw onto the PDF's save file, so they are taken down before that file
  // is reset.
  if (&target == &pdf_) closePdf();
  target.file.reset();  // removes the temporary file; the target stays as it was
  target.failed = true;
  return "Файл «" + target.path + "» не записан: " + why;
}

std::string HeadlessOutput::open(Target& target) {
  const QString path = QString::fromStdString(target.path);
  // A device or pipe cannot be replaced by renaming: only regular files.
  const QFileInfo existing(path);
  // A path that does not exist yet passes here; the save file creates it on commit.
  if (existing.exists() && !existing.isFile()) return fail(target, "это не обычный файл");
  target.file = std::make_unique<QSaveFile>(path);
  if (!target.file->open(QIODevice::WriteOnly)) return fail(target, target.file->errorString().toStdString());
  return {};
}

std::string HeadlessOutput::write(Target& target, const std::string& bytes) {
  // A short write or any error state on the device counts as failure, and the partial file is
  // dropped.
  const auto size = static_cast<qint64>(bytes.size());
  if (target.file->write(bytes.data(), size) != size || target.file->error() != QFileDevice::NoError)
    return fail(target, target.file->errorString().toStdString());
  return {};
}

std::string HeadlessOutput::commit(Target& target) {
  // Flushed first: a failure on the last buffer is not always reported by
  // commit, which would then rename a short file into place.
  if (!target.file->flush() || target.file->error() != QFileDevice::NoError || !target.file->commit())
    return fail(target, target.file->errorString().toStdString());
  // Resetting leaves the target with no file, which finish uses to tell a committed or failed file
  // from an open one.
  target.file.reset();
  return {};
}

void HeadlessOutput::closePdf() {
  // The painter may be inactive when begin failed, so end is called only on an active one.
  if (pdfPainter_ && pdfPainter_->isActive()) pdfPainter_->end();
  pdfPainter_.reset();
  pdfWriter_.reset();
}

std::string HeadlessOutput::addPages(PreviewDocument& document) {
  // A document with no pages opens nothing, so a run whose previews are all empty leaves no PDF.
  if (pdf_.path.empty() || pdf_.failed || document.pageCount() == 0) return {};
  if (!pdf_.file) {
    if (std::string error = open(pdf_); !error.empty()) return error;
    pdfWriter_ = std::make_unique<QPdfWriter>(pdf_.file.get());
    pdfWriter_->setPageSize(QPageSize(QPageSize::A4));
    pdfWriter_->setPageMargins(QMarginsF(0, 0, 0, 0));
    pdfWriter_->setCreator(QString::fromStdString(creator_));
    pdfPainter_ = std::make_unique<QPainter>();
    // A failed begin goes through fail, which also drops the writer and the painter just made.
    if (!pdfPainter_->begin(pdfWriter_.get())) return fail(pdf_, "PDF не начат");
  }
  // Only the first painted preview starts on the writer's first page; from the second one on, each
  // starts on a new page.
  const std::string error = document.paintInto(*pdfWriter_, *pdfPainter_, pdfPreviews_ > 0);
  // Counted even when paintInto returned an error, so the next preview still begins on a fresh
  // page.
  ++pdfPreviews_;
  // An error on the device outranks the painting's own message, and it drops the PDF.
  if (pdf_.file->error() != QFileDevice::NoError) return fail(pdf_, pdf_.file->errorString().toStdString());
  return error;
}

std::string HeadlessOutput::openDump() {
  if (std::string error = open(dump_); !error.empty()) return error;
  return write(dump_, "{\"previews\":[");
}

std::string HeadlessOutput::addDump(PreviewDocument& document) {
  if (dump_.path.empty() || dump_.failed) return {};
  if (!dump_.file)
    if (std::string error = openDump(); !error.empty()) return error;
  // With three previews the file holds {"previews":[d1,d2,d3 before finish appends the closing
  // brackets.
  if (dumps_++ > 0)
    if (std::string error = write(dump_, ","); !error.empty()) return error;
  return write(dump_, document.dumpJson());
}

std::vector<std::string> HeadlessOutput::add(PreviewDocument& document) {
  std::vector<std::string> failures;
  // Both parts run for every preview, dump first, so one failing file does not stop the other.
  for (std::string failure : {addDump(document), addPages(document)})
    if (!failure.empty()) failures.push_back(std::move(failure));
  return failures;
}

std::vector<std::string> HeadlessOutput::finish() {
  std::vector<std::string> failures;
  auto keep = [&](std::string failure) {
    if (!failure.empty()) failures.push_back(std::move(failure));
  };
  // The PDF's file exists only when a page was painted and nothing has failed since.
  if (pdf_.file) {
    // The painter is ended here because closePdf would end it too and lose the result.
    const bool ended = pdfPainter_->end();
    closePdf();
    keep(ended ? commit(pdf_) : fail(pdf_, "PDF не завершён"));
  }
  if (!dump_.path.empty() && !dump_.failed) {
    // Without any preview the dump is opened now, giving {"previews":[]}.
    if (!dump_.file) keep(openDump());
    if (dump_.file) keep(write(dump_, "]}\n"));
    // A failed write has already reset the file, so commit is skipped.
    if (dump_.file) keep(commit(dump_));
  }
  return failures;
}

}  // namespace korvel::host
