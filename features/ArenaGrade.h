#pragma once

#include <cstdint>
#include <optional>
#include <string>

// The nine arena grades by score: 400 points a grade, the last one open-ended.
class ArenaGrade {
public:
    static constexpr int32_t kPointsPerGrade = 400;
    static constexpr int32_t kTopGrade = 8;
    static constexpr int32_t kTopGradeScore = kPointsPerGrade * (kTopGrade + 1);

    static int32_t GetGradeId(int32_t score);
    // "{0}阶竞技场" with the grade counted from 1.
    static std::string GetStrGrade(int32_t gradeId);
    // The grade row's picture; logs and gives nothing when the table has no such grade.
    static std::optional<std::string> GetImgName(int32_t gradeId);
};
