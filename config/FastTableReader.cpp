/*
 * Supplies the untemplated steps behind TryRead and ReadRow: parse the text, find the row array,
 * list a row's members and convert each value to its field's type. Conversions are strict, and a
 * refused value makes TryRead give up on the whole document. Elements and string views refer to
 * memory of the thread's parser, so they are valid only until that thread parses again.
 */
#include "config/FastTableReader.h"

#include <cfloat>
#include <cmath>
#include <limits>

namespace {

// One parser a thread, so its buffers are made once for every table a thread reads.
simdjson::dom::parser& ThreadParser() {
    thread_local simdjson::dom::parser parser;
    return parser;
}

} // namespace

bool FastTableReader::Parse(std::string_view text, Element& root) {
    // The true lets simdjson copy the text into a padded buffer where needed, since it reads in
    // blocks beyond the end and a string_view promises no spare bytes.
    return ThreadParser().parse(text.data(), text.size(), true).get(root) == simdjson::SUCCESS &&
           root.is_object();
}

bool FastTableReader::FindList(Element root, std::string_view name,
                               std::optional<simdjson::dom::array>& list) {
    size_t matches = 0;
    Element found;
    // value_unsafe skips the error check, which is sound only because Parse has already required
    // an object.
    const simdjson::dom::object object = root.get_object().value_unsafe();
    // The loop runs to the end instead of stopping at the first match, because a second match must
    // be noticed.
    for (const simdjson::dom::key_value_pair member : object) {
        if (member.key == name) {
            found = member.value;
            ++matches;
        }
    }
    if (matches == 0) {
        return false;
    }
    if (matches == 1 && found.is_array()) {
        list = found.get_array().value_unsafe();
    }
    return true;
}

bool FastTableReader::ReadMembers(Element element, Members& members) {
    // Clearing keeps the capacity, so the one vector TryRead passes in serves row after row
    // without allocating afresh.
    members.clear();
    if (!element.is_object()) {
        return false;
    }
    const simdjson::dom::object object = element.get_object().value_unsafe();
    for (const simdjson::dom::key_value_pair member : object) {
        members.emplace_back(member.key, member.value);
    }
    return true;
}

bool FastTableReader::HasDuplicateNames(const Members& members) {
    // Compares every pair without allocating. ReadRow calls this only when some member was not
    // taken by a field, so the quadratic cost is not paid for rows that match exactly.
    for (size_t i = 0; i < members.size(); ++i) {
        for (size_t j = i + 1; j < members.size(); ++j) {
            if (members[i].first == members[j].first) {
                return true;
            }
        }
    }
    return false;
}

bool FastTableReader::ReadValue(Element value, int32_t& field) {
    // simdjson reports UINT64 only for integers above the int64 range, which could not fit here
    // either. A number written as 1.0 is a DOUBLE and is refused too.
    if (value.type() != simdjson::dom::element_type::INT64) {
        return false;
    }
    const int64_t number = value.get_int64().value_unsafe();
    // The range is tested before the cast, so 2147483648 is refused instead of wrapping to a
    // negative number.
    if (number < std::numeric_limits<int32_t>::min() || number > std::numeric_limits<int32_t>::max()) {
        return false;
    }
    field = static_cast<int32_t>(number);
    return true;
}

bool FastTableReader::ReadValue(Element value, float& field) {
    double number = 0;
    switch (value.type()) {
    case simdjson::dom::element_type::INT64:
        number = static_cast<double>(value.get_int64().value_unsafe());
        break;
    case simdjson::dom::element_type::UINT64:
        number = static_cast<double>(value.get_uint64().value_unsafe());
        break;
    case simdjson::dom::element_type::DOUBLE:
        number = value.get_double().value_unsafe();
        break;
    default:
        return false;
    }
    // A finite double such as 1e39 is beyond float's range, and converting it would be undefined
    // behaviour.
    if (std::fabs(number) > FLT_MAX) {
        return false;
    }
    field = static_cast<float>(number);
    return true;
}

bool FastTableReader::ReadValue(Element value, std::string& field) {
    if (!value.is_string()) {
        return false;
    }
    // The assignment copies the characters out of the parser's memory, so the row outlives the
    // next parse.
    field = value.get_string().value_unsafe();
    return true;
}

bool FastTableReader::ReadValue(Element value, std::vector<int32_t>& field) {
    if (!value.is_array()) {
        return false;
    }
    // Numbers gather in a local vector, so a bad element leaves the field untouched.
    std::vector<int32_t> numbers;
    const simdjson::dom::array elements = value.get_array().value_unsafe();
    for (const Element element : elements) {
        if (!ReadValue(element, numbers.emplace_back())) {
            return false;
        }
    }
    field = std::move(numbers);
    return true;
}

bool FastTableReader::ReadValue(Element value, std::vector<std::string>& field) {
    if (!value.is_array()) {
        return false;
    }
    std::vector<std::string> texts;
    const simdjson::dom::array elements = value.get_array().value_unsafe();
    for (const Element element : elements) {
        // emplace_back returns the new empty string, which ReadValue then fills in place; a null
        // or a number in the array refuses the whole list.
        if (!ReadValue(element, texts.emplace_back())) {
            return false;
        }
    }
    field = std::move(texts);
    return true;
}
