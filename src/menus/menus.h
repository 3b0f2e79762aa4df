// The main menu and its screens.
#pragma once

void main_menu();
