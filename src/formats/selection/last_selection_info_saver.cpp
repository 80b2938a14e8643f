/*
 * Links two change notifiers to one idle-priority background task. A notification does no file
 * work itself: it raises a flag and asks the task to run, and the run takes the flags and loads or
 * saves accordingly. The constructor requests the first load in the same way.
 */
#include "formats/selection/last_selection_info_saver.h"

#include "config/ini/ini_provider.h"
#include "core/io/files.h"
#include "core/text/format.h"
#include "core/text/number_text.h"
#include "formats/selection/selection_parser.h"

namespace zav {

// The subscriptions are declared last and so are released first, before the task and the flags
// that their callbacks use.
TLastSelectionInfoSaver::TLastSelectionInfoSaver(const Ref<INotifierOneOperation>& app_closing,
                                                 Ref<IVectorItemsFactory> items_factory,
                                                 Ref<ILastSelectionInfo> selection, Ref<IPathConfig> path)
    : selection_(std::move(selection)),
      path_(std::move(path)),
      items_factory_(std::move(items_factory)),
      task_(MakeRef<TBackgroundTask>(
          app_closing,
          [this](int32_t operation_id, const Ref<INotifierOperation>& cancel) {
            if (!cancel->IsOperationCanceled(operation_id)) Run();
          },
          MakeRef<TThreadConfig>(TThreadConfig::Level::kIdle), "TLastSelectionInfoSaver")) {
  Assert(selection_ && path_);
  on_selection_change_ = Subscription(selection_->GetChangeNotifier(), [this] { OnChange(); });
  on_path_change_ = Subscription(path_->GetChangeNotifier(), [this] { OnChange(); });
  // The flag has to be up before the run is requested, or that run could find nothing to do.
  load_needed_.SetFlag();
  task_->StartExecute();
}

// Serves both notifiers, so a new path gets the current selection written to it and is not read.
void TLastSelectionInfoSaver::OnChange() {
  save_needed_.SetFlag();
  task_->StartExecute();
}

void TLastSelectionInfoSaver::Run() {
  // The flags are taken before the path, so a change of the path that this run misses asks for another.
  const bool load = load_needed_.CheckFlagAndReset();
  // Taking the flag merges all changes since the last run into one save.
  const bool save = save_needed_.CheckFlagAndReset();
  const std::string file_name = path_->GetFullPath();
  // Each step has its own guard, so a failed load does not prevent the save.
  if (load) IgnoreErrors([&] { Load(file_name); });
  if (save) IgnoreErrors([&] { Save(file_name); });
}

void TLastSelectionInfoSaver::Load(const std::string& file_name) {
  if (!FileExists(file_name)) return;
  const auto section =
      MakeRef<TConfigDataProviderByIniFile>(IniFile::Load(file_name))->GetSubItem(kHighlightingSection);
  if (!section) return;
  const Ref<ILonLatPolygon> polygon = ReadSelectionPolygon(*section, *items_factory_);
  // A zoom without a polygon has no meaning, so an empty one is restored with 0.
  selection_->RestorePolygon(polygon, polygon->GetCount() > 0 ? ReadValue<Zoom>(*section, "Zoom", 0) : Zoom{0});
}

void TLastSelectionInfoSaver::Save(const std::string& file_name) const {
  const std::optional<ILastSelectionInfo::Selection> selection = selection_->GetPolygon();
  if (!selection || !ForceFileFolder(file_name)) return;
  std::string text = Format("[%s]\r\nZoom=%d\r\n", kHighlightingSection, int{selection->zoom});
  const Ref<IEnumLonLatPoint> points = selection->polygon->GetEnum();
  // Numbers start at 1, which ReadSelectionPolygon accepts when it finds no pair 0. Coordinates
  // are written with a point whatever the system's separator.
  for (int number = 1; const std::optional<TDoublePoint> point = points->Next(); ++number) {
    text += Format("PointLon_%d=%s\r\nPointLat_%d=%s\r\n", number, DoubleToStrDot(point->X), number,
                   DoubleToStrDot(point->Y));
  }
  WriteFileAtomically(file_name, AsBytes(text));
}

}  // namespace zav
