/*
 * Maps a score to a grade counted from 0, and a grade to its display text and picture name.
 */
#include "features/ArenaGrade.h"

#include "base/Log.h"
#include "config/JsonModule.h"
#include "state/Common.h"

int32_t ArenaGrade::GetGradeId(int32_t score) {
    // Integer division sets the steps: 399 is grade 0, 400 is grade 1, and 3600 or more stays at
    // 8.
    return score < kTopGradeScore ? score / kPointsPerGrade : kTopGrade;
}

std::string ArenaGrade::GetStrGrade(int32_t gradeId) {
    return Common::Format("{0}阶竞技场", {std::to_string(gradeId + 1)});
}

std::optional<std::string> ArenaGrade::GetImgName(int32_t gradeId) {
    const ArenaGradeInfoJsonItem* row = JsonModule::Instance()->GetArenaGradeInfoJsonItemById(gradeId);
    if (row == nullptr) {
        Log::Error("竞技场段位表没有该数据，id = " + std::to_string(gradeId));
        return std::nullopt;
    }
    return row->img_name;
}
