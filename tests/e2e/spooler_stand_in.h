#pragma once
// A temporary tree for printing through the spooler in a real terminal:
// data/ for the program's files, tmp/ for a temporary folder of its own,
// and bin/lp, a stand-in spooler that keeps what it is given in `printed`
// once it has it all and counts its runs.
#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "e2e/tmux_session.h"

namespace brax::e2e {

inline std::string file_bytes(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Sets environment variables (nullptr: removes them) until it goes; tmux
// hands its sessions the environment of the process that starts its server.
class ScopedEnv {
 public:
  ScopedEnv(std::initializer_list<std::pair<const char*, const char*>> vars) {
    for (const auto& [name, value] : vars) {
      const char* old = std::getenv(name);
      saved_.push_back({name, old ? std::optional<std::string>(old) : std::nullopt});
      if (value)
        ::setenv(name, value, 1);
      else
        ::unsetenv(name);
    }
  }
  ~ScopedEnv() {
    for (auto it = saved_.rbegin(); it != saved_.rend(); ++it) {
      if (it->second)
        ::setenv(it->first.c_str(), it->second->c_str(), 1);
      else
        ::unsetenv(it->first.c_str());
    }
  }
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

 private:
  std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

class SpoolerStandIn {
 public:
  SpoolerStandIn() {
    namespace fs = std::filesystem;
    std::string tmpl = (fs::temp_directory_path() / "brax-e2e-print-XXXXXX").string();
    if (!::mkdtemp(tmpl.data())) throw std::runtime_error("mkdtemp failed");
    root_ = tmpl;
    data = root_ / "data";
    bin = root_ / "bin";
    printed = root_ / "printed";
    pid = root_ / "pid";
    temp = root_ / "tmp";
    fs::create_directories(data);
    fs::create_directories(bin);
    fs::create_directories(temp);
    const std::string spooling = shell_quote((root_ / "spooling").string());
    jobs_ = root_ / "jobs";
    std::ofstream(bin / "lp") << "#!/bin/sh\necho >> " << shell_quote(jobs_.string()) << "\ncat > " << spooling
                              << " && mv " << spooling << " " << shell_quote(printed.string()) << "\n";
    fs::permissions(bin / "lp", fs::perms::owner_all);
  }
  ~SpoolerStandIn() {
    std::error_code ec;
    std::filesystem::remove_all(root_, ec);
  }
  SpoolerStandIn(const SpoolerStandIn&) = delete;
  SpoolerStandIn& operator=(const SpoolerStandIn&) = delete;

  // From now on lp takes the printout, says `message` and fails, as a
  // spooler with no queue to send to does.
  void refuse_with(const std::string& message) const {
    std::ofstream(bin / "lp") << "#!/bin/sh\necho >> " << shell_quote(jobs_.string()) << "\ncat > /dev/null\necho "
                              << shell_quote(message) << " >&2\nexit 1\n";
  }

  // From now on lp takes the printout whole and then does not end, as a
  // spooler stuck on its server does; `pid` gets its process number.
  void take_and_hang() const {
    std::ofstream(bin / "lp") << "#!/bin/sh\necho >> " << shell_quote(jobs_.string()) << "\ncat > "
                              << shell_quote(printed.string()) << "\necho $$ > " << shell_quote(pid.string())
                              << "\nexec sleep 600\n";
  }
  // From now on lp takes the printout and ends well, but leaves a child
  // behind that holds its output open.
  void take_and_leave_a_child() const {
    std::ofstream(bin / "lp") << "#!/bin/sh\necho >> " << shell_quote(jobs_.string()) << "\ncat > "
                              << shell_quote(printed.string()) << "\nsleep 600 &\necho $! > "
                              << shell_quote(pid.string()) << "\nexit 0\n";
  }

  // What lp was given, or nothing when it got nothing within `limit`.
  std::optional<std::string> wait_for_printout(std::chrono::seconds limit = std::chrono::seconds(10)) const {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (!std::filesystem::exists(printed)) {
      if (std::chrono::steady_clock::now() > deadline) return std::nullopt;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    std::ifstream in(printed, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

  // The program in data/, with the stand-in lp first on its PATH.
  std::unique_ptr<TmuxSession> start(const std::string& program) const {
    return std::make_unique<TmuxSession>(program, data.string(), bin.string());
  }

  // How many times lp was run.
  int jobs() const {
    std::ifstream in(jobs_);
    int n = 0;
    for (std::string line; std::getline(in, line);) ++n;
    return n;
  }

  std::filesystem::path data, bin, printed, temp, pid;

 private:
  std::filesystem::path root_, jobs_;
};

}  // namespace brax::e2e
