// The self-test results: any bytes as RESULTS.CSV. Every record read writes
// back as a line that reads as the same record; an answer appended after the
// file as the lessons append one (a line end first when the file does not
// end in one) is read back as the last record; the table's rows keep their
// width and its counts add up; the main menu's RESULTS screen draws every
// page in the screen's colours.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "common/results/results.h"
#include "common/screen/textread.h"
#include "fuzz_course.h"

using namespace vlab;
using namespace vlab::fuzz;

namespace {

// An answer as a lesson keeps it, with a title that needs its quotes.
const ResultRecord Appended{"2025-03-14",      "10:23:05", "VLABC001", "2", "BINARY, HEX & DECIMAL CONVERTER",
                            "hex from binary", "FF",       true,       false};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string file(reinterpret_cast<const char*>(data), size);
    const ParsedResults parsed = parse_results(file);
    for (const ResultRecord& r : parsed.records) {
        const std::vector<ResultRecord> again = parse_results(csv_line(r)).records;
        if (again.size() != 1 || !(again[0] == r)) fault("a record does not read back from its line: " + csv_line(r));
    }

    const std::string separator = !file.empty() && file.back() != '\n' ? "\r\n" : "";
    const std::vector<ResultRecord> appended = parse_results(file + separator + csv_line(Appended)).records;
    if (appended.empty() || !(appended.back() == Appended)) fault("an answer appended after the file is lost");

    int answers = 0;
    for (const TopicResults& t : summarise_results(parsed.records)) {
        answers += t.answered + t.shown;
        if (t.right > t.answered) fault("more right than answered: " + t.topic);
        if (results_table_row(t).size() != static_cast<std::size_t>(ResultsTableWidth))
            fault("a table row of another width: " + results_table_row(t));
    }
    if (answers != static_cast<int>(parsed.records.size())) fault("the table's counts do not add up to the records");

    auto files = shipped_files();
    files[ResultsFile] = file;
    auto s = std::make_unique<Screen>();
    MemoryCourseBackend backend({"R", "PgDn", "PgDn", "PgUp", "PgDn"}, files);
    const RunEnd end = run_program("VLABMENU", *s, backend);
    if (end.exit_status != 0 || !end.started.empty()) fault("the RESULTS screen left the main menu");
    if (read_text(*s, 4, ResultsTableColumn, ResultsTableWidth) != results_table_heading())
        fault("the RESULTS screen has no heading");
    check_screen_colours(*s);
    return 0;
}
