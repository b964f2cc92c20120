#pragma once

// Registers every component type of the game that templates and scenes name, subsystem by subsystem.
void RegisterGameComponents();
