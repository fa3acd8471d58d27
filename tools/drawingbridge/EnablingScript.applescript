-- Prepares the front document of the drawing application for Arabic input. The program has put
-- its payload on the general pasteboard under its private type just before this runs: pasting it
-- adds a right-to-left text object set for Arabic, which the user then types into.
tell application "Adobe Illustrator"
	if (count of documents) is 0 then error "No document is open in Adobe Illustrator." number 1
	activate
	paste
end tell
return 1
