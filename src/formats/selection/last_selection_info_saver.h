// Keeps the last selection in a file of the form that THlgParser reads.
#pragma once

#include "config/path_config.h"
#include "config/threads/background_task.h"
#include "vector/last_selection_info.h"
#include "vector/vector_items_factory.h"

namespace zav {

// Once started, its worker loads the file and then writes it after each change of the selection or the path. An empty
// selection leaves the file as it is. Failures are not reported.
class TLastSelectionInfoSaver final : public IInterface {
 public:
  TLastSelectionInfoSaver(const Ref<INotifierOneOperation>& app_closing, Ref<IVectorItemsFactory> items_factory,
                          Ref<ILastSelectionInfo> selection, Ref<IPathConfig> path);

  // Until this is called the file is neither read nor written.
  void Start() { task_->Start(); }

 private:
  void OnChange();
  void Run();
  void Load(const std::string& file_name);
  void Save(const std::string& file_name) const;

  const Ref<ILastSelectionInfo> selection_;
  const Ref<IPathConfig> path_;
  const Ref<IVectorItemsFactory> items_factory_;
  TSimpleFlagWithInterlock load_needed_;
  TSimpleFlagWithInterlock save_needed_;
  const Ref<IBackgroundTask> task_;
  Subscription on_selection_change_;
  Subscription on_path_change_;
};

}  // namespace zav
