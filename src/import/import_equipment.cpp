// Equipment: a reloading equipment row goes onto a new page, as every entry
// there starts one; die sets and other accessories fill the page the entry
// screens offer (the last page while it is not full) and then new pages.
// Rows that stood on one page of the export stand on one page again.
#include <array>
#include <optional>

#include "common/fixed_text.h"
#include "import/import_kinds.h"
#include "import/import_values.h"
#include "export/columns.h"
#include "records/equipment_page.h"

namespace brax {

namespace {

namespace ef = equipment_field;

// What the entry screens do with each file, beside the export's table of
// its items (equipment_files, in the same order).
struct FileRules {
  std::string_view singular, generic_item, what;
  bool always_new_page;                  // reloading equipment: every entry is a page of its own
  std::span<const FieldSpec> full_test;  // the costs find_page_to_fill looks at
};
const std::array<FileRules, 3> kRules{{
    {"Reloading equipment", "", "item", true, {}},
    {"Die set", "Die set", "die set", false, kDieSetCosts},
    {"Other accessory", "Accessory", "accessory", false, kOtherAccessoryCosts},
}};
const FileRules& rules_of(const EquipmentFile& file) {
  return kRules[static_cast<std::size_t>(&file - equipment_files().data())];
}

bool slot_empty(const EquipmentPage& page, const ItemSlot& slot) {
  for (const auto& f : {slot.make, slot.model_or_description, slot.serial_number, slot.caliber})
    if (f && !fixed_text_shown(page.field(*f)).empty()) return false;
  return page.money(slot.cost) == Money{};
}

// The item's texts blank, as the entry screens save a field left empty.
void blank_item(const ItemSlot& slot, EquipmentPage& page) {
  for (const auto& f : {slot.make, slot.model_or_description, slot.serial_number, slot.caliber})
    if (f) blank_text_fields(std::span<const FieldSpec>(&*f, 1), page.bytes);
}

// The page being filled in one equipment file.
struct PageState {
  bool started = false;
  std::int32_t count = 0;  // pages in the file as it stood
  std::int32_t page = 0;   // the page being filled
  EquipmentPage bytes;
  bool changed = false;
  bool placed_any = false;
  std::string source_page;  // the export's page of the rows placed last
};

class EquipmentImport : public KindImport {
 public:
  explicit EquipmentImport(ImportTargets& targets) : targets_(targets), states_(equipment_files().size()) {}

  void take(const RowValues& row, RowOutcome& outcome) override {
    const std::string_view item = row.value_of(ColumnUse::kItem);
    const EquipmentFile* file = file_of(row, item, outcome);
    if (file == nullptr) return;
    std::optional<std::size_t> slot_index;
    const std::string item_key = header_key(item);
    for (std::size_t i = 0; i < file->slots.size(); ++i)
      if (item_key == header_key(file->slots[i].item)) slot_index = i;
    const bool generic = !item_key.empty() && !rules_of(*file).generic_item.empty() &&
                         (item_key == header_key(rules_of(*file).generic_item) || item_key == header_key(file->kind) ||
                          item_key == header_key(rules_of(*file).singular));
    if (!slot_index && !(item_key.empty() && !rules_of(*file).always_new_page) && !generic) {
      std::string names;
      for (const ItemSlot& s : file->slots) names += (names.empty() ? "" : ", ") + std::string(s.item);
      outcome.refuse(row.has(ColumnUse::kItem) ? row.header_of(ColumnUse::kItem) : std::string("Item"),
                     (item.empty() ? std::string("is empty") : quoted_value(item) + " is not an item") + " of " +
                         std::string(file->kind) + ": " + names);
      return;
    }
    // Converted as it would stand in its slot; every slot of a file has the same fields.
    const ItemSlot& shape = file->slots[slot_index.value_or(0)];
    EquipmentPage item_page;
    blank_item(shape, item_page);
    const std::array<std::pair<ColumnUse, std::optional<FieldSpec>>, 5> fields{{
        {ColumnUse::kItemMake, shape.make},
        {ColumnUse::kItemModel, shape.model_or_description},
        {ColumnUse::kItemSerialNumber, shape.serial_number},
        {ColumnUse::kItemCaliber, shape.caliber},
        {ColumnUse::kItemCost, shape.cost},
    }};
    for (const auto& [use, field] : fields) {
      const std::string_view value = row.value_of(use);
      if (value.empty()) continue;
      if (!field) {
        outcome.refuse(row.header_of(use), quoted_value(value) + " has no place in " + std::string(file->kind));
        continue;
      }
      if (field->zero_fill && value.empty()) continue;
      const std::string why = store_value(*field, value, item_page.bytes);
      if (!why.empty()) outcome.refuse(row.header_of(use), why);
    }
    if (!outcome.reasons.empty()) return;
    if (slot_empty(item_page, shape)) {
      outcome.refuse("The row", "holds no item: its texts are empty and its cost is 0");
      return;
    }
    place(*file, slot_index, shape, item_page, std::string(row.value_of(ColumnUse::kRecord)), outcome);
  }

  void finish() override {
    for (std::size_t i = 0; i < states_.size(); ++i) write_page(equipment_files()[i], states_[i]);
  }

 private:
  const EquipmentFile* file_of(const RowValues& row, std::string_view item, RowOutcome& outcome) {
    const EquipmentFile* by_kind = nullptr;
    const EquipmentFile* by_file = nullptr;
    const EquipmentFile* by_item = nullptr;
    const std::string kind_key = header_key(row.value_of(ColumnUse::kGroup));
    const std::string file_key = header_key(row.value_of(ColumnUse::kFile));
    const std::string item_key = header_key(item);
    for (const EquipmentFile& f : equipment_files()) {
      for (const std::string_view name : {f.kind, rules_of(f).singular, f.name}) {
        if (!kind_key.empty() && kind_key == header_key(name)) by_kind = &f;
        if (!file_key.empty() && file_key == header_key(name)) by_file = &f;
      }
      for (const ItemSlot& s : f.slots)
        if (item_key == header_key(s.item)) by_item = &f;
      if (!rules_of(f).generic_item.empty() && item_key == header_key(rules_of(f).generic_item)) by_item = &f;
    }
    if (!kind_key.empty() && by_kind == nullptr) {
      outcome.refuse(row.header_of(ColumnUse::kGroup), quoted_value(row.value_of(ColumnUse::kGroup)) +
                                                           " is not Reloading equipment, Die sets or Other accessories");
      return nullptr;
    }
    if (!file_key.empty() && by_file == nullptr) {
      outcome.refuse(row.header_of(ColumnUse::kFile), quoted_value(row.value_of(ColumnUse::kFile)) +
                                                          " is not RELOAD.ACC, DIESET.ACC or OTHER.ACC");
      return nullptr;
    }
    if (by_kind && by_file && by_kind != by_file) {
      outcome.refuse(row.header_of(ColumnUse::kFile), quoted_value(row.value_of(ColumnUse::kFile)) +
                                                          " is not the file of " + std::string(by_kind->kind));
      return nullptr;
    }
    const EquipmentFile* file = by_kind ? by_kind : by_file ? by_file : by_item;
    if (file == nullptr)
      outcome.refuse(row.has(ColumnUse::kGroup) ? row.header_of(ColumnUse::kGroup) : std::string("Kind"),
                     "is empty: say Reloading equipment, Die sets or Other accessories");
    return file;
  }

  PageState& state_of(const EquipmentFile& file) {
    const std::size_t i = static_cast<std::size_t>(&file - equipment_files().data());
    PageState& s = states_[i];
    if (s.started) return s;
    s.started = true;
    std::unique_ptr<RecordFile> data;
    if (targets_.folder.has(file.name)) data = targets_.folder.open(file.name, kEquipmentPageLength);
    s.count = data ? equipment_page_count(*data) : 0;
    // As the entry screens open it: reloading equipment on a new page, the
    // others on the page find_page_to_fill gives.
    s.page = rules_of(file).always_new_page || !data ? s.count + 1 : find_page_to_fill(*data, rules_of(file).full_test);
    if (data && s.page <= s.count)
      read_equipment_page(*data, s.page, s.bytes);
    else
      blank_page(file, s);
    return s;
  }

  void write_page(const EquipmentFile& file, PageState& s) {
    if (!s.changed) return;
    if (targets_.copies)
      targets_.copies->of(std::string(file.name))
          .write(static_cast<std::int64_t>(s.page - 1) * kEquipmentPageLength, s.bytes.bytes);
    s.changed = false;
  }

  void new_page(const EquipmentFile& file, PageState& s) {
    write_page(file, s);
    s.page = std::max(s.page, s.count) + 1;
    s.bytes = EquipmentPage{};
    blank_page(file, s);
  }

  // A page the entry screens make has every field of the file's stretch
  // saved: the items left empty blank with a cost of 0.
  static void blank_page(const EquipmentFile& file, PageState& s) {
    for (const ItemSlot& slot : file.slots) blank_item(slot, s.bytes);
  }

  void place(const EquipmentFile& file, std::optional<std::size_t> slot_index, const ItemSlot& shape,
             const EquipmentPage& item_page, const std::string& source_page, RowOutcome& outcome) {
    PageState& s = state_of(file);
    if (s.placed_any && !source_page.empty() && source_page != s.source_page) new_page(file, s);
    std::size_t target = 0;
    if (slot_index) {
      if (!slot_empty(s.bytes, file.slots[*slot_index])) new_page(file, s);
      target = *slot_index;
    } else {
      // The slot after the last one filled, as the entry screens start there.
      std::size_t next = 0;
      for (std::size_t i = 0; i < file.slots.size(); ++i)
        if (!slot_empty(s.bytes, file.slots[i])) next = i + 1;
      if (next == file.slots.size()) new_page(file, s), next = 0;
      target = next;
    }
    const ItemSlot& to = file.slots[target];
    const std::array<std::pair<std::optional<FieldSpec>, std::optional<FieldSpec>>, 5> pairs{{
        {shape.make, to.make},
        {shape.model_or_description, to.model_or_description},
        {shape.serial_number, to.serial_number},
        {shape.caliber, to.caliber},
        {shape.cost, to.cost},
    }};
    for (const auto& [from, into] : pairs) {
      if (!from || !into) continue;
      const auto bytes = item_page.field(*from);
      std::copy(bytes.begin(), bytes.end(), s.bytes.field(*into).begin());
    }
    s.changed = true;
    s.placed_any = true;
    s.source_page = source_page;
    FileSummary& summary = targets_.summaries[std::string(file.name)];
    summary.what = rules_of(file).what;
    summary.where = "page";
    summary.numbers.add(s.page);
    ++summary.rows;
    outcome.placed_in = file.name;
  }

  ImportTargets& targets_;
  std::vector<PageState> states_;
};

}  // namespace

std::unique_ptr<KindImport> make_equipment_import(ImportTargets& targets) {
  return std::make_unique<EquipmentImport>(targets);
}

}  // namespace brax
