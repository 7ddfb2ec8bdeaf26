// What the lessons' self-tests share: the asked and right counts and their
// texts, "TRY AGAIN", the "ANOTHER Y/N?" reply, typed answers, and random
// question numbers that never repeat the one before.
//
// Each topic keeps its own question kinds, places and colours; these are the
// pieces every one of them is made of.
#pragma once

#include <string>
#include <string_view>

#include "../screen/screen.h"

namespace vlab {

// The counts of one series of questions.
struct SelfTestScore {
    int asked = 0;
    int right = 0;
};

// "RIGHT =" and the number text of the right answers ("RIGHT = 3").
std::string right_text(const SelfTestScore& score);
// "OUT OF " and the number text of the questions asked ("OUT OF  4").
std::string out_of_text(const SelfTestScore& score);
// Both texts, the second a row below the first, in `colour` (which stays).
void show_score(Screen& s, const SelfTestScore& score, int row, int column, Colour colour);

inline constexpr std::string_view TryAgainText = "TRY AGAIN";
inline constexpr std::string_view AnotherText = "ANOTHER Y/N?";
// "TRY AGAIN" at (row, column) in `colour` (default: the colour in force).
void show_try_again(Screen& s, int row, int column, ColourOrForeground colour = UseForeground);

// What the student answered to "ANOTHER Y/N?" (or to a question's own keys).
enum class Reply {
    Another,      // any key but the ones below
    No,           // "N"
    SelfTestOff,  // "S"
    Menu,         // "M"
};
Reply reply_of(const KeyPress& key);
// `text` at (row, column) in `colour`, then the reply to the next key.
Reply ask_another(Screen& s, int row, int column, std::string_view text = AnotherText, Colour colour = Yellow);

// A typed answer in a field of `width` cells at (row, column): the field
// blanked, then "? " and at most width - 2 typed characters, until the
// answer holds more than blanks. Gives it with its leading blanks removed
// and ASCII letters upper-cased.
std::string read_answer(Screen& s, int row, int column, int width);
// The text without leading and trailing blanks.
std::string trimmed(std::string_view text);
// The text with ASCII letters upper-cased.
std::string upper_cased(std::string_view text);

// nearest_whole(scale * random_unit + offset), the draws the question
// choices of every Part are written in.
int random_whole(Screen& s, float scale, float offset);
// The same, drawn again while it equals `previous`: no question asks the
// number of the one before it. `previous` outside the range never matches.
int random_whole_except(Screen& s, float scale, float offset, int previous);

}  // namespace vlab
