#pragma once
// Printing through the print spooler in end-to-end tests: a temporary tree
// with a data folder and a stand-in `lp` that keeps what it is given.
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>

#include "e2e/tmux_session.h"

namespace brax::e2e {

inline std::string file_bytes(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// tmux gives a new session the PATH of the client that starts it, whatever
// its -e says: the stand-in lp goes in front of this process's PATH while
// the session starts.
class PathPrefix {
 public:
  explicit PathPrefix(const std::string& dir) {
    const char* old = std::getenv("PATH");
    had_ = old != nullptr;
    if (had_) old_ = old;
    ::setenv("PATH", (dir + ":" + old_).c_str(), 1);
  }
  ~PathPrefix() {
    if (had_) ::setenv("PATH", old_.c_str(), 1);
    else ::unsetenv("PATH");
  }

 private:
  bool had_ = false;
  std::string old_;
};

struct TempTree {
  std::filesystem::path path;
  TempTree() {
    std::string tmpl = (std::filesystem::temp_directory_path() / "brax-e2e-browse-XXXXXX").string();
    if (!::mkdtemp(tmpl.data())) throw std::runtime_error("mkdtemp failed");
    path = tmpl;
  }
  ~TempTree() {
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
  }
};

// data/ for the program, bin/lp that moves what it is given to `printed`
// only once it has all of it.
struct StandInSpooler {
  TempTree tree;
  std::filesystem::path data = tree.path / "data", bin = tree.path / "bin", printed = tree.path / "printed";

  StandInSpooler() {
    namespace fs = std::filesystem;
    fs::create_directories(data);
    fs::create_directories(bin);
    {
      std::ofstream lp(bin / "lp");
      lp << "#!/bin/sh\ncat > " << shell_quote((tree.path / "spooling").string()) << " && mv "
         << shell_quote((tree.path / "spooling").string()) << " " << shell_quote(printed.string()) << "\n";
    }
    fs::permissions(bin / "lp", fs::perms::owner_all);
  }

  // The program in data/, with the stand-in lp first on its PATH.
  std::unique_ptr<TmuxSession> start(const std::string& program) const {
    std::optional<PathPrefix> prefix(std::in_place, bin.string());
    return std::make_unique<TmuxSession>(program, data.string(), bin.string());
  }

  // Waits up to 10 seconds for a printout.
  bool wait_printed() const {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!std::filesystem::exists(printed) && std::chrono::steady_clock::now() < deadline)
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    return std::filesystem::exists(printed);
  }
};

}  // namespace brax::e2e
