// The account manager on a data directory whose filesystem fills up: the
// data directory is a small tmpfs in a user and mount namespace of the
// program's own, so no root is needed (the scenario is skipped where the
// system allows no user namespaces). The test reaches that filesystem
// through /proc/PID/root of the shell that holds the namespace.
//
// A full disk refuses the update with the engine's reason and keeps the
// dialog with what was typed; once space is freed the same Update saves it,
// and Exit closes every table cleanly.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "manager_steps.h"
#include "quillon_home.h"
#include "tmux_session.h"

namespace quillon::e2e {
namespace {

bool userNamespacesWork() {
  return std::system("unshare -rm true >/dev/null 2>&1") == 0;
}

class FullDiskE2eTest : public QuillonHomeTest {
 protected:
  // Starts quillon through the run command on a 512 KiB tmpfs mounted over
  // the data directory; the shell stays (and keeps the filesystem) after
  // quillon ends, and shows its status.
  TmuxSession& startOnSmallDisk() {
    fs::create_directories(dataDir());
    const std::string script = "mount -t tmpfs -o size=512k tmpfs '" + dataDir().string() +
                               "' || exit 99; '" + kRunScript.string() +
                               "'; echo \"quillon-status=$?\"; exec sleep 120";
    return start({"unshare", "-rm", "sh", "-c", script});
  }

  // The data directory as the namespace sees it.
  fs::path onDisk(const std::string& name) {
    return fs::path("/proc/" + tmux_->query("#{pane_pid}") + "/root") /
           dataDir().relative_path() / name;
  }

  // Fills the filesystem with a file of zeros.
  void fillDisk() {
    std::ofstream filler(onDisk("FILLER"), std::ios::binary);
    const std::vector<char> block(4096, '\0');
    while (filler.write(block.data(), static_cast<std::streamsize>(block.size()))) {
    }
  }
};

TEST_F(FullDiskE2eTest, AnUpdateRefusedOnAFullDiskIsSavedOnceSpaceIsFreed) {
  if (!userNamespacesWork()) GTEST_SKIP() << "no user namespaces: no small filesystem";
  TmuxSession& tmux = startOnSmallDisk();
  ASSERT_TRUE(tmux.waitForText("[CHECKB]"));

  // An account and a transaction, while there is room.
  ASSERT_TRUE(addFirstAccount(tmux, "bank", "Main account"));
  ASSERT_TRUE(enterDecrease(tmux, "chk7", "2500", "rent"));
  ASSERT_TRUE(tmux.waitForText("Account:    -25.00  Selected:    -25.00"));

  // The disk fills up; the update cannot go through the record journal.
  fillDisk();
  tmux.sendKeys({"Tab", "Home", "Enter"});
  ASSERT_TRUE(tmux.waitForText("View/Update Transaction"));
  tmux.sendKeys({"Tab", "Tab", "Tab", "Tab", "Tab", "Tab"});  // to the initials
  tmux.type("ab");
  tmux.sendKeys({"Alt-U"});
  ASSERT_TRUE(tmux.waitForText("CodeBase Error -90"));
  EXPECT_TRUE(tmux.waitForText("CHCKBK.JNL: No space left"));  // the line is cut at 68
  tmux.sendKeys({"Enter"});
  ASSERT_TRUE(tmux.waitForText("Error -90 saving object"));
  tmux.sendKeys({"Enter"});
  ASSERT_TRUE(tmux.waitForNoText("Error -90 saving object"));
  // The dialog stays with what was typed; the table is unchanged.
  ASSERT_TRUE(tmux.waitForText("Initials: ab"));
  EXPECT_EQ(readFile(onDisk("CHCKBK.DBF")).find("AB"), std::string::npos);

  // Space again: the same Update saves the record.
  fs::remove(onDisk("FILLER"));
  tmux.sendKeys({"Alt-U"});
  ASSERT_TRUE(tmux.waitForNoText("View/Update Transaction"));
  EXPECT_EQ(tmux.capture().find("CodeBase Error"), std::string::npos) << tmux.capture();

  tmux.sendKeys({"Alt-X"});
  ASSERT_TRUE(tmux.waitForText("quillon-status=0"));
  const std::string table = readFile(onDisk("CHCKBK.DBF"));
  EXPECT_NE(table.find("AB"), std::string::npos) << "the initials were saved";
  EXPECT_EQ(table.substr(14, 1), std::string(1, '\0')) << "closed cleanly";
  EXPECT_FALSE(fs::exists(onDisk("CHCKBK.JNL")));
}

}  // namespace
}  // namespace quillon::e2e
