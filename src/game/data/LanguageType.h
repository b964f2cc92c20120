#pragma once

// The language of texts and tables.
enum class LanguageType : int { Korean = 0, English = 1, Japanese = 2 };
