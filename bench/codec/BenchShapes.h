#pragma once

#include "codec_bench.pb.h"
#include "net/proto/ProtoRecords.h"

// The benchmark's two messages, filled the same way in both codecs.
class BenchShapes {
public:
    static constexpr int MonsterCount = 30;
    static constexpr int TeamSize = 6;
    static constexpr int RoundLines = 10;

    static GetListUserMonster_S2C MonsterList();
    static RoundInfo_S2C RoundInfo();
    static sbbench::GetListUserMonster_S2C ProtoMonsterList();
    static sbbench::RoundInfo_S2C ProtoRoundInfo();
};
