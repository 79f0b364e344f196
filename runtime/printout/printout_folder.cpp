#include "runtime/printout/printout_folder.h"

#include <iostream>

#include "runtime/control.h"
#include "runtime/folder_files.h"
#include "runtime/page_model.h"
#include "runtime/printer.h"
#include "runtime/printout/staged_file.h"

namespace tutor {

namespace {

std::string MinuteStamp(std::time_t when) {
  std::tm parts{};
  localtime_r(&when, &parts);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%d-%H%M", &parts);
  return text;
}

bool Exists(const std::filesystem::path& name) {
  std::error_code error;
  return std::filesystem::exists(std::filesystem::symlink_status(name, error));
}

const unsigned char* AsBytes(const std::string& text) {
  return reinterpret_cast<const unsigned char*>(text.data());
}

}  // namespace

PrintoutFolder::PrintoutFolder(const std::filesystem::path& dataFolder, PrintQueueChoice queue)
    : PrintoutFolder(dataFolder, std::move(queue), std::cerr, [] { return std::time(nullptr); }) {}

PrintoutFolder::PrintoutFolder(const std::filesystem::path& dataFolder, PrintQueueChoice queue,
                               std::ostream& report, Clock clock, PrintoutModule module)
    : folder_(std::filesystem::absolute(dataFolder) / "printouts"),
      queue_(std::move(queue)),
      report_(report),
      clock_(std::move(clock)),
      module_(std::move(module)) {}

std::string PrintoutFolder::FreeStem(const std::string& jobName) const {
  const std::string stem = jobName + "-" + MinuteStamp(clock_());
  std::string candidate = stem;
  for (int copy = 2;
       Exists(folder_ / (candidate + ".pdf")) || Exists(folder_ / (candidate + ".prn")); ++copy) {
    candidate = stem + "-" + std::to_string(copy);
  }
  return candidate;
}

void PrintoutFolder::Print(const PrintJob& job) {
  if (LayOutPages(job.Bytes()).empty()) {
    report_ << "printer: the " << job.Name() << " job has nothing on it; no printout made\n";
    return;
  }
  module_.Load();  // before any file is made, so a missing module leaves nothing behind
  const std::filesystem::path pdf = Save(job);
  const QueueOutcome outcome = module_.Submit(pdf, pdf.stem().string(), queue_);
  report_ << "printer: " << pdf.string() << " saved, " << DescribeOutcome(outcome) << "\n";
  report_.flush();
}

std::filesystem::path PrintoutFolder::Save(const PrintJob& job) {
  // A real folder, never a link a pupil put there, made writable for the data folder's group.
  UniqueFd printouts;
  try {
    printouts = MakeFolderIn(folder_.parent_path(), folder_.filename().string());
  } catch (const ServiceFault& fault) {
    throw ServiceFault(std::string("printer: ") + fault.what());
  }
  std::string stem = FreeStem(job.Name());
  StagedFile raw(printouts.Get(), folder_ / (stem + ".prn"));
  raw.Write(AsBytes(job.Bytes()), job.Bytes().size());
  raw.Close();
  StagedFile pdf(printouts.Get(), folder_ / (stem + ".pdf"));
  module_.WritePdf(job.Bytes(), stem, pdf);
  pdf.Close();
  // Another program may have taken the name meanwhile: then the next free one.
  while (pdf.PlaceAs(folder_ / (stem + ".pdf")) == Placing::kNameTaken) stem = FreeStem(job.Name());
  if (raw.PlaceAs(folder_ / (stem + ".prn")) == Placing::kNameTaken) {
    throw ServiceFault("printer: cannot write " + (folder_ / (stem + ".prn")).string() +
                       ": another printout took the name");
  }
  return folder_ / (stem + ".pdf");
}

}  // namespace tutor
