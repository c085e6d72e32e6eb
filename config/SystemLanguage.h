#pragma once

// The device language as the platform reports it. Every zh locale reports the generic Chinese.
enum class SystemLanguage { Chinese, English, Other };
