#pragma once

// A species' six race values as a monster holds them; all 0 until read from the species row.
struct RaceInfo {
    float hp = 0;
    float att = 0;
    float def = 0;
    float satt = 0;
    float sdef = 0;
    float speed = 0;
};
