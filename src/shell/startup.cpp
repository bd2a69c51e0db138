/*
 * Brings the program up step by step, hands first the profile and then the engine environment to
 * the screen, and stays in the screen's message loop until that ends. A step that fails returns
 * its status at once, except for the shortage of file handles, which ends the process.
 */
#include "shell/startup.h"

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <new>

#include "platform/process.h"
#include "profile/profile.h"
#include "profile/report_profile_error.h"
#include "shell/app_screen.h"
#include "shell/db_environment.h"
#include "shell/engine_error_window.h"
#include "shell/main_menu.h"
#include "shell/profile_name.h"
#include "tui/message_box.h"
#include "xbase/code4.h"
#include "xbase/engine_result.h"

namespace quillon {

namespace {

[[noreturn]] void tooFewFileHandles(AppScreen& screen, const std::string& programPath) {
  char text[80];
  std::snprintf(text, sizeof text, "Not enough file handles available; minimum=%u",
                static_cast<unsigned>(kMinimumFileHandles));
  messageBox(&screen, text, programPath.c_str(), buttons::Ok);
  // std::exit does not unwind the stack, so startQuillon's caller never gets control back.
  std::exit(-1);
}

}  // namespace

int16_t startQuillon(AppScreen& screen, int argc, const char* const* argv,
                     std::string programPath) {
  setRunningScreen(&screen);
  setErrorHook(showEngineError);
  if (raiseFileHandleLimit(kMinimumFileHandles) < kMinimumFileHandles) {
    tooFewFileHandles(screen, programPath);
  }

  screen.setProgramPath(programPath);
  std::string profileName;
  try {
    profileName = profileFileName(argc, argv, programPath);
  } catch (const std::bad_alloc&) {
    messageBox(&screen, "Error: insufficient memory", programPath.c_str(), buttons::Ok);
    return kErrMemory;
  }

  std::unique_ptr<Profile> profile(new (std::nothrow) Profile(profileName.c_str()));
  if (!profile) return kErrMemory;
  // The move below empties `profile`; this reference keeps the object reachable for the report and
  // the environment.
  Profile& store = *profile;
  screen.setProfile(std::move(profile));
  reportUnreadProfileLines(store, profileName.c_str());

  std::unique_ptr<DbEnvironment> env(new (std::nothrow) DbEnvironment(store, profileName.c_str()));
  if (!env) return kErrMemory;
  // Here `env` still owns the environment, so this return destroys it while the profile lives on
  // in the screen.
  if (env->errorCode() != 0) return static_cast<int16_t>(env->errorCode());
  DbEnvironment& environment = *env;
  screen.setEnvironment(std::move(env));

  if (buildMainMenu(screen, environment) == nullptr) return 0;
  screen.run();
  return 0;
}

}  // namespace quillon
