// Links to a topic: the hand-over file that a page's address asks for,
// written before the page's program starts, as the main menu would have
// written it (the topic line first, the lesson's name second).
//
//  - NAME.html?topic=K: program NAME at topic line K (the line as the
//    hand-over file's first line and vlab-run --topic-line take it: the
//    topic index from 0; a K that names none of NAME's topics does what such
//    a line does). A lesson with a topic menu of its own reads no topic: its
//    link keeps the stored topic line, as the main menu does.
//  - index.html?lesson=NAME (the main menu's page): the menu opens on NAME's
//    row; with &topic=K too, on that topic's row. Without a topic, a lesson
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
