#pragma once
// The title strips of the bond pages: a list box whose hint holds each column's share of the
// strip's width, separated by blanks ("0.1 0.05 ..."); columns without a share keep their width.
class VC_Listbox;

void ApplyColumnShares(VC_Listbox* title);
