#include "calculators/scratch_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

namespace brax {

bool write_scratch_file(FileIo& io, const std::vector<std::string>& lines, const char* name) {
  // unlink removes a link itself and refuses a directory; whatever stays in
  // the way makes the exclusive create below fail.
  io.unlink(name);
  const int fd = io.open(name, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
  if (fd < 0) return false;
  std::string text;
  for (const std::string& line : lines) {
    text += line;
    text += "\r\n";
  }
  bool ok = true;
  std::size_t done = 0;
  while (ok && done < text.size()) {
    const ssize_t n = io.pwrite(fd, text.data() + done, text.size() - done, static_cast<off_t>(done));
    if (n > 0)
      done += static_cast<std::size_t>(n);
    else if (n < 0 && errno == EINTR)
      continue;
    else
      ok = false;
  }
  return ::close(fd) == 0 && ok;
}

}  // namespace brax
