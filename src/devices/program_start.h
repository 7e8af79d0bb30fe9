#pragma once
// Replacing the running program by the other one of the pair.
#include <functional>
#include <string>
#include <vector>

namespace brax {

class ProgramStarter {
 public:
  virtual ~ProgramStarter() = default;
  // Finds `program` beside the running program, else in the current
  // directory. Raises run-time error 53 when it is in neither place.
  virtual std::string locate(const std::string& program) const = 0;
  // Runs `before_exec` (close files, restore the terminal), then replaces
  // this process by the program at `path`, started with `arguments`.
  // Returns only in tests.
  virtual void replace_with(const std::string& path, const std::vector<std::string>& arguments,
                            const std::function<void()>& before_exec) = 0;
};

class ExecProgramStarter : public ProgramStarter {
 public:
  // `handed_on`: descriptors the started program inherits (they are kept
  // from every other program this one starts).
  explicit ExecProgramStarter(std::vector<int> handed_on = {}) : handed_on_(std::move(handed_on)) {}
  std::string locate(const std::string& program) const override;
  void replace_with(const std::string& path, const std::vector<std::string>& arguments,
                    const std::function<void()>& before_exec) override;

 private:
  std::vector<int> handed_on_;
};

// Test double: finds programs in a list it is given and records the start.
class RecordingProgramStarter : public ProgramStarter {
 public:
  std::vector<std::string> available;  // names that exist
  std::vector<std::string> started;    // paths replace_with was called with
  std::vector<std::vector<std::string>> started_with;  // and their arguments
  std::string locate(const std::string& program) const override;
  void replace_with(const std::string& path, const std::vector<std::string>& arguments,
                    const std::function<void()>& before_exec) override;
};

// Thrown by RecordingProgramStarter so a screen test sees the program end.
struct ProgramReplaced {
  std::string path;
};

}  // namespace brax
