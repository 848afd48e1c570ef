/*
 * Changes a field's text, caret and selection in memory and parses its text as a number; nothing
 * here draws. FieldKey turns a key into one of the edits or a caret move. Insertion and both
 * deletions end in EraseSelection, so a selection and a single character are removed by the same
 * code. Only SetText touches the scroll position; after other edits DrawFieldPart brings it back
 * in line with the caret.
 */
#include <algorithm>
#include <charconv>

#include "abi/keys.h"
#include "host/stylink/fields/field.h"

namespace stylink {

namespace {

std::size_t Limit(const Field& field) { return std::min(field.maxLength, kFieldCapacity); }

// With no selection this erases nothing and leaves the caret where it is, so callers need not
// check first.
void EraseSelection(Field& field) {
    const std::size_t start = field.SelectionStart();
    field.text.erase(start, field.SelectionEnd() - start);
    field.caret = field.anchor = start;
}

// Characters a field holds: printable Windows-1252 codes.
bool Printable(std::uint16_t key) { return (key >= 0x20 && key < 0x7F) || (key >= 0xA0 && key <= 0xFF); }

}  // namespace

void SetText(Field& field, std::string_view text) {
    field.text.assign(text.substr(0, Limit(field)));
    field.caret = field.anchor = field.text.size();
    field.scroll = 0;
}

void SetSelection(Field& field, std::size_t start, std::size_t end) {
    field.anchor = std::min(start, field.text.size());
    field.caret = std::min(end, field.text.size());
}

void SelectAll(Field& field) { SetSelection(field, 0, field.text.size()); }

bool InsertCharacter(Field& field, char c) {
    // A full field still accepts a character over a selection, since erasing the selection makes
    // room.
    if (!field.HasSelection() && field.text.size() >= Limit(field)) return false;
    EraseSelection(field);
    field.text.insert(field.caret, 1, c);
    field.caret = field.anchor = field.caret + 1;
    return true;
}

void DeleteBackward(Field& field) {
    // Selects the one character to delete: caret 3 puts the anchor at 2, and both end at 2. At
    // caret 0 nothing is selected or erased.
    if (!field.HasSelection() && field.caret > 0) field.anchor = field.caret - 1;
    EraseSelection(field);
}

void DeleteForward(Field& field) {
    if (!field.HasSelection() && field.caret < field.text.size()) field.anchor = field.caret + 1;
    EraseSelection(field);
}

void MoveCaret(Field& field, std::size_t to) { field.caret = field.anchor = std::min(to, field.text.size()); }

bool FieldKey(Field& field, std::uint16_t key, bool nonCharacter) {
    if (!nonCharacter) {
        if (key == kKeyBackspace) {
            DeleteBackward(field);
            return true;
        }
        if (!Printable(key)) return false;
        // The result is ignored: a full field still takes the key.
        InsertCharacter(field, static_cast<char>(key));
        return true;
    }
    switch (key) {
        case kScanLeft:
            MoveCaret(field, field.HasSelection() ? field.SelectionStart() : (field.caret > 0 ? field.caret - 1 : 0));
            return true;
        // MoveCaret clamps caret + 1 at the end of the text.
        case kScanRight: MoveCaret(field, field.HasSelection() ? field.SelectionEnd() : field.caret + 1); return true;
        case kScanHome: MoveCaret(field, 0); return true;
        case kScanEnd: MoveCaret(field, field.text.size()); return true;
        case kScanDelete: DeleteForward(field); return true;
        default: return false;
    }
}

bool ParseFieldNumber(std::string_view text, std::int16_t& value) {
    const auto first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return false;
    text = text.substr(first, text.find_last_not_of(' ') - first + 1);
    if (text.starts_with('+')) {
        text.remove_prefix(1);
        // from_chars reads a minus sign itself, so without this check "+-5" would pass as -5.
        if (text.starts_with('-')) return false;
    }
    int parsed = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), parsed);
    if (error != std::errc{} || end != text.data() + text.size()) return false;
    if (parsed < INT16_MIN || parsed > INT16_MAX) return false;
    value = static_cast<std::int16_t>(parsed);
    return true;
}

}  // namespace stylink
