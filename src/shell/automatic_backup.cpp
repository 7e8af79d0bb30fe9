/*
 * Arranges that the first write of a session to a data file makes a backup set first, through a
 * hook installed on App::before_change. The hook runs make_backup_set with a progress callback
 * that feeds BackupProgressAlert, which opens its window only when the set looks long. A shared
 * flag makes the hook act once per session, even when the set fails.
 */
#include "shell/automatic_backup.h"

#include <chrono>
#include <cstdlib>
#include <memory>

#include "backup/backup_sets.h"
#include "backup/data_files.h"
#include "shell/shell.h"

namespace brax {

namespace {

// The window number the progress alert opens and closes.
constexpr int kProgressWindow = 10;
using SteadyClock = std::chrono::steady_clock;

// The alert with progress, once a set looks like taking longer than about
// half a second; never drawn for a set that is done sooner.
class BackupProgressAlert {
 public:
  explicit BackupProgressAlert(Toolbox& ui) : ui_(ui) {}
  ~BackupProgressAlert() {
    if (shown_) ui_.close_window(kProgressWindow);
  }
  BackupProgressAlert(const BackupProgressAlert&) = delete;
  BackupProgressAlert& operator=(const BackupProgressAlert&) = delete;

  void update(std::int64_t done, std::int64_t total) {
    // Nothing is drawn before any progress, for an unknown total, or once the set is complete.
    if (done <= 0 || total <= 0 || done >= total) return;
    const auto now = SteadyClock::now();
    const auto spent = now - begun_;
    if (!shown_) {
      // Judged after a moment's work: the time so far, scaled to the whole.
      if (spent < std::chrono::milliseconds(100)) return;
      // The time so far, scaled to the whole: 0.2 s spent with 100 of 1000 done gives 2 s, enough
      // to open the window; anything under 0.5 s never shows it.
      const double whole = std::chrono::duration<double>(spent).count() * static_cast<double>(total) /
                           static_cast<double>(done);
      if (whole < 0.5) return;
      ui_.open_window(kProgressWindow, window_at(10, 20, 13, 60));
      shown_ = true;
    } else if (now - drawn_ < std::chrono::milliseconds(100)) {
      return;
    }
    drawn_ = now;
    ui_.locate_in_window(1, 1);
    ui_.print_in_window(kPrintCenter, "Making a backup of the data files ...");
    ui_.locate_in_window(3, 1);
    // Percent rounds down and the size rounds up to whole MB: 3,000,000 bytes shows as 3 MB.
    ui_.print_in_window(kPrintCenter, std::to_string(done * 100 / total) + " % of " +
                                          std::to_string((total + (1 << 20) - 1) >> 20) + " MB");
    ui_.flush();
  }

 private:
  Toolbox& ui_;
  SteadyClock::time_point begun_ = SteadyClock::now(), drawn_{};
  bool shown_ = false;
};

std::string file_name_of(const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

void make_backup_before_first_change(App& app, int keep, const std::string& folder) {
  if (keep <= 0) {
    app.before_change = nullptr;
    return;
  }
  // Once a session, whether the set was made or not.
  auto done = std::make_shared<bool>(false);
  app.before_change = [&app, keep, folder, done](const std::string& file) {
    if (*done || !is_data_file(file_name_of(file))) return;
    *done = true;
    BackupResult result;
    {
      // The block ends the alert before any failure message, so its window is closed first.
      BackupProgressAlert alert(app.ui);
      BackupOptions options;
      options.keep = keep;
      options.progress = [&alert](std::int64_t d, std::int64_t t) { alert.update(d, t); };
      result = make_backup_set(folder, "before the first change in brax31s", options);
    }
    // A failure is only shown; the write that called the hook goes on without a set.
    if (!result.error.empty())
      app.ui.show_alert(kPrintCenter,
                        "No backup could be made: " + result.error + ".|Your changes are saved without one.", 9, 8,
                        14, 72, "OK");
  };
}

void run_brax_with_backups(App& app) {
  make_backup_before_first_change(app, sets_to_keep(std::getenv("BRAX_BACKUPS")));
  run_brax(app);
}

}  // namespace brax
