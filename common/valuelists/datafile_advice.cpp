/*
 * Picks the closing advice of a data-file message by whether the launcher's marker file can be
 * read.
 */
#include "datafile_advice.h"

#include "../screen/textfile.h"

namespace vlab {

std::string data_file_advice(Screen& s) {
    if (read_course_file(s, UserCourseMarkerFile))
        return " Run vlab-course --reset to put back the course's own copies of the data files.";
    return " Reinstall the course's data files.";
}

}  // namespace vlab
