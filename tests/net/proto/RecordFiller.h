#pragma once

#include "net/proto/ProtoRecordFields.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// Gives every property of a record a value other than its default, walking the property list,
// so a round trip over the catalog exercises every property of every record.
class RecordFiller {
public:
    template <class R> void Fill(R& record) {
        ForEachField<R>([&](const auto& field) { FillValue(record.*field.member); });
    }

private:
    int32_t NextInt() {
        ++m_Count;
        return m_Count % 2 == 1 ? m_Count * 1000003 : -m_Count;
    }

    // Every fourth text is long enough to need the five-byte length form.
    std::string NextText() {
        const int32_t n = NextInt();
        const std::string text = "怪兽_" + std::to_string(n);
        return m_Count % 4 == 0 ? text + std::string(300, 'x') : text;
    }

    void FillValue(int32_t& value) { value = NextInt(); }
    void FillValue(bool& value) { value = true; }
    void FillValue(std::optional<std::string>& text) { text = NextText(); }
    void FillValue(std::vector<int32_t>& list) { list = {NextInt(), 0, NextInt()}; }
    void FillValue(std::vector<std::string>& list) { list = {NextText(), NextText()}; }
    template <class T> void FillValue(std::optional<T>& nested) { Fill(nested.emplace()); }
    template <class T> void FillValue(std::vector<T>& list) {
        Fill(list.emplace_back());
        Fill(list.emplace_back());
    }

    int32_t m_Count = 0;
};
