#pragma once
// The button handlers of the speed page: seat and ghost set-up on the game
// object.

// The ghost mode of one shape; returns 1.
int SetGhostModeAction(int slot, int mode);
// Every seat drives the main shape of its own number; returns 1.
int AssignPlayerSlotsAction();
// The first "human seats" seats become active people; returns 1.
int SetHumanSlotsAction();
// The next "computer seats" seats become active computer players and the
// rest inactive; returns 1.
int SetComputerSlotsAction();
