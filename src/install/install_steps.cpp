/*
 * Runs the installation steps from a list of functions with one signature, stopping at the first
 * nonzero code.
 */
#include "install/install_steps.h"

#include "install/install_ui.h"
#include "install/profile_entries.h"

namespace quillon {

int16_t SetupConfig(InstallUi& ui, const InstallContext&) {
  ui.progress("\nSetupConfig: [not implemented]\n");
  return install_code::kOk;
}

int16_t runInstallSteps(InstallUi& ui, const InstallContext& context) {
  if (const int16_t refused = checkProfileEntries(ui, context)) return refused;
  using Step = int16_t (*)(InstallUi&, const InstallContext&);
  // SetupSubdirs comes first because it creates the target directory that later steps write into.
  for (Step step : {SetupSubdirs, SetupFiles, SetupConfig, SetupAutoExec, SetupProfile}) {
    if (const int16_t result = step(ui, context)) return result;
  }
  return install_code::kOk;
}

}  // namespace quillon
