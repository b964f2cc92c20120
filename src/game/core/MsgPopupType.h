#pragma once

// The buttons of the message popup: one OK button, or Yes and No.
enum class MsgPopupType { OK = 1, OKCancel = 2 };
