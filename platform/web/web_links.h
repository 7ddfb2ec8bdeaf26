// Links to a topic: the hand-over file that a page's address asks for,
// written before the page's program starts, as the main menu would have
// written it (the topic line first, the lesson's name second).
//
//  - NAME.html?topic=K: program NAME at its topic K, counted from 1 as the
//    lessons number their topics and as `vlab-course NAME K` takes it; the
//    file's first line is the topic index from 0, K - 1 (what vlab-run
//    --list-topics prints as the topic line). A K that is not a whole number
//    from 1 is written as it stands, so it does what such a first line does
//    (a K that names none of NAME's topics likewise). A lesson with a topic menu of its own reads no topic: its
//    link keeps the stored topic line, as the main menu does.
//  - index.html?lesson=NAME (the main menu's page): the menu opens on NAME's
//    row; with &topic=K too (K from 1), on that topic's row. Without a topic, a lesson
//    that takes its topic from the file keeps the stored topic line when the
//    file already names NAME, else topic line 0.
// A link that names no program of the course, or a parameter on a page that
// does not take it, asks for nothing.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "programs/registry.h"

namespace vlab {

struct PageLink {
    std::string program;                // the page's program
    std::optional<std::string> topic;   // ?topic=
    std::optional<std::string> lesson;  // ?lesson=
};

// The hand-over file's text for the link, or nothing. `stored`: the file as
// it stands (none when there is none).
std::optional<std::string> linked_hand_over(const PageLink& link, std::span<const ProgramInfo> programs,
                                            const std::optional<std::string>& stored);

}  // namespace vlab
