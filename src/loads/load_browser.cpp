// The empty-file alert and the held load file of the load browsers.
#include "loads/load_browser.h"

#include <filesystem>
#include <system_error>

#include "ui/toolbox.h"

namespace brax {

bool empty_load_file_goes_on(App& app) {
  switch (app.ui.show_alert(kPrintCenter, "No data in this file !|", 8, 20, 10, 60, "Ok", "Help")) {
    case 1: {
      app.files.close_all_files();
      std::error_code ignored;  // on read-only media nothing was created
      std::filesystem::remove(app.load_file, ignored);
      return false;
    }
    case 2:
      app.ui.show_alert(kPrintCenter,
                        "No data in this file !|  You must first select [New] from the main Menu|"
                        "and enter data to be stored in this file.        ",
                        8, 15, 11, 65, "Ok");
      return false;
    default: return true;
  }
}

RecordFile& browsed_load_file(App& app, int record_length) {
  if (app.files.is_open(kLoadFileNumber)) return app.files.get(kLoadFileNumber);
  return app.files.open_for_reading(kLoadFileNumber, app.load_file, record_length);
}

}  // namespace brax
