#pragma once
// Test support: someone else planting symbolic links. While a LinkPlanter
// is installed as the file fault hook, every new name about to be made in
// the watched directory (a file created, a hard link made) finds a symbolic
// link to the victim file already there, planted at the last moment, as a
// hostile user sharing the directory would do. The operation must then fail
// or move to another name, never write through the link.

#include <unistd.h>

#include <string>
#include <vector>

#include "platform/file.h"

namespace quillon {

class LinkPlanter : public FileFaults {
 public:
  // `times`: how many creations get a link (-1: every one).
  LinkPlanter(std::string directory, std::string victim, int times = -1)
      : directory_(std::move(directory)), victim_(std::move(victim)), left_(times) {}

  int check(FileOp op, const std::string& hostPath, size_t*) override {
    if ((op != FileOp::kCreate && op != FileOp::kLink) || left_ == 0) return 0;
    if (hostPath.compare(0, directory_.size() + 1, directory_ + "/") != 0) return 0;
    if (::symlink(victim_.c_str(), hostPath.c_str()) == 0) {
      planted_.push_back(hostPath);
      if (left_ > 0) --left_;
    }
    return 0;
  }

  // The links planted, in order.
  const std::vector<std::string>& planted() const { return planted_; }

 private:
  std::string directory_;
  std::string victim_;
  int left_;
  std::vector<std::string> planted_;
};

}  // namespace quillon
