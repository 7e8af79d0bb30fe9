#pragma once
// The three firearm categories: the heading their screens show, the title
// of their report, their file and what a line of theirs in the search of
// all files is led by.
#include "records/firearm_record.h"

namespace brax {

struct FirearmCategory {
  const char* heading;       // entry screen and browser
  const char* report_title;  // category report
  const char* file;
  const char* find_lead;     // the search of all files
};
inline constexpr FirearmCategory kFirearmCategories[] = {
    {" ** HandGuns ** ", "HANDGUNS", kHandgunFileName, "Handgun"},
    {" ** Rifles ** ", "RIFLES", kRifleFileName, "Rifle"},
    {"** Shotguns **", "SHOTGUNS", kShotgunFileName, "Shotgun"},
};

}  // namespace brax
