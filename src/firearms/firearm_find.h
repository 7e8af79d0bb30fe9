#pragma once
// What a firearm's line in the find window shows: record number, make,
// model, serial number, caliber and replacement cost. Deleted records are
// listed and can be hidden.
#include <string>

#include "records/firearm_record.h"
#include "records/find_lines.h"

namespace brax {

inline constexpr FindColumn kFirearmFindColumns[] = {
    {firearm_field::kMake, "Make", 14},
    {firearm_field::kModel, "Model", 12},
    {firearm_field::kSerialNumber, "Serial number", 15},
    {firearm_field::kCaliber, "Caliber", 11},
    {firearm_field::kReplacementCost, "Replacement", 11},
};

inline constexpr FindTable kFirearmFindTable{
    .columns = kFirearmFindColumns,
    .number_cells = 6,
    .number_shift = 0,
    .marker_field = firearm_field::kMake,
    .marker = kDeletedRecordMarker,
    .hide_caption = "Hide deleted records",
};

std::string firearm_find_heading();
// The firearm file `path` as the find window lists it.
FindFile firearm_find_file(const std::string& path, std::string lead = {});

}  // namespace brax
