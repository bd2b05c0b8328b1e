// The program's entry and its window. WinMain does its work on the global game; the same
// steps are open here on a given game object so that they can be run on their own.
#pragma once

#include "platform/win32.h"

class CGame;

extern HINSTANCE g_hInstance;
extern HWND g_hWnd;

LRESULT CALLBACK WndProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);

// Registers the window class, opens the game window and shows it; keeps both handles.
HWND OpenGameWindow(HINSTANCE hInstance, int showCommand);
// Handles one waiting message per pass, otherwise runs one frame; ends at the quit message.
void RunMessageLoop(CGame& game);
// All of WinMain: window, start-up, loop. 0 after the loop, -1 when start-up failed.
int RunShell(CGame& game, HINSTANCE hInstance, int showCommand);
