// What a message about a missing or damaged course data file tells the
// student to do about it.
#pragma once

#include <string>

#include "../screen/screen.h"

namespace vlab {

// The file the packaged launcher (vlab-course) writes into the per-user
// course directory that it makes and runs the course from.
inline constexpr const char* UserCourseMarkerFile = "VLABUSER.TXT";

// The closing sentence of such a message, with a blank before it: in the
// launcher's per-user course directory, its --reset, which puts back the
// course's own copies of the data files; elsewhere a reinstall of them.
std::string data_file_advice(Screen& s);

}  // namespace vlab
