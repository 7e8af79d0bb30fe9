/*
 * Range-note pages are records one to one: each page is read or written whole by its page number,
 * and the page count is the record count.
 */
#include "loads/range_note_record.h"

namespace brax {

std::int32_t count_range_note_pages(const RecordFile& file) { return file.count(); }

void read_range_note_page(const RecordFile& file, std::int32_t page, RangeNoteRecord& record) {
  file.read(page, record.bytes);
}

void write_range_note_page(RecordFile& file, std::int32_t page, const RangeNoteRecord& record) {
  file.write(page, record.bytes);
}

}  // namespace brax
