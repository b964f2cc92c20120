#pragma once
#include <map>
#include <string>

#include "engine/Singleton.h"
#include "game/story/Situation.h"

class DialogTalkTable;

// The talk manager ("DialogManager", kept across scenes): makes Tavrin and Nerel speak their talk
// lines. At start-up it records, per character, the situations the talk tables hold a line for; the
// Korean table decides which lines exist, whatever the language shown.
class DialogManager : public engine::RegisteredComponent<DialogManager> {
  public:
    static constexpr const char* kObjectName = "DialogManager";

    // The registered manager; else the first in the loaded scenes; else a new one. None while quitting.
    static DialogManager* Instance();

    // Situation -> talk id of Tavrin's ("m_") and Nerel's ("w_") lines in the Korean table.
    static std::map<Situation, std::string> Ch_Tavrin;
    static std::map<Situation, std::string> Ch_Nerel;

    // Walks the ids of the game manager's Korean, Japanese and English talk tables (those loaded). An id
    // starting "m_" is Tavrin's, "w_" Nerel's, any other is no character's and left alone; the rest of
    // the id names the situation. The Korean ids fill Ch_Tavrin and Ch_Nerel. An id whose rest names no
    // situation is logged with it and left out; so is a Japanese or English line the Korean table
    // lacks (it never shows).
    void StartDialog();
    // The same walk over given tables (any may be null).
    void StartDialog(const DialogTalkTable* kor, const DialogTalkTable* jpn, const DialogTalkTable* eng);

    // Whether Tavrin (left) / Nerel (right) has a line for the situation.
    bool LeftTalk(Situation s) const { return Ch_Tavrin.count(s) != 0; }
    bool RightTalk(Situation s) const { return Ch_Nerel.count(s) != 0; }

    void Start() override;
};
