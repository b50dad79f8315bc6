<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>haltbox::FolderListEditor</name>
    <message>
        <source>You have entered a root directory. Are you sure you wish to clear it when HaltBox Terminates Windows? Doing so could be potentially hazardous.</source>
        <translation>You have entered a root directory. Are you sure you wish to clear it when HaltBox Terminates the Session? Doing so could be potentially hazardous.</translation>
    </message>
    <message>
        <source>You have entered a root directory. Are you sure you wish to clear it when HaltBox Terminates Windows?</source>
        <translation>You have entered a root directory. Are you sure you wish to clear it when HaltBox Terminates the Session?</translation>
    </message>
    <message>
        <source>Select a folder which you want emptied when HaltBox Terminates Windows.</source>
        <translation>Select a folder which you want emptied when HaltBox Terminates the Session.</translation>
    </message>
</context>
<context>
    <name>haltbox::PageTable</name>
    <message>
        <source>Set the date or weekday when you want HaltBox to Terminate Windows</source>
        <translation>Set the date or weekday when you want HaltBox to Terminate the Session</translation>
    </message>
    <message>
        <source>Set the time when you want HaltBox to Terminate Windows</source>
        <translation>Set the time when you want HaltBox to Terminate the Session</translation>
    </message>
    <message>
        <source>Set how HaltBox will Terminate Windows</source>
        <translation>Set how HaltBox will Terminate the Session</translation>
    </message>
    <message>
        <source>Options regarding HaltBox starting at Windows startup</source>
        <translation>Options regarding HaltBox starting at the start of the desktop session</translation>
    </message>
    <message>
        <source>Please enable the &apos;Activate Automatic Termination when Windows starts&apos; option before proceeding.</source>
        <translation>Please enable the &apos;Activate Automatic Termination when the desktop session starts&apos; option before proceeding.</translation>
    </message>
</context>
<context>
    <name>haltbox::SettingsPage</name>
    <message>
        <source>Welcome to HaltBox&apos;s Advanced Settings dialog. Here you will be able to set a multitude of advanced options regarding HaltBox&apos;s behaviour, and set Automatic Termination to be activated when Windows starts.</source>
        <translation>Welcome to HaltBox&apos;s Advanced Settings dialog. Here you will be able to set a multitude of advanced options regarding HaltBox&apos;s behaviour, and set Automatic Termination to be activated when the desktop session starts.</translation>
    </message>
    <message>
        <source>Double Click Termination (DCT) allows you to Terminate Windows with a quick double-click on HaltBox&apos;s system tray icon.</source>
        <translation>Double Click Termination (DCT) allows you to Terminate the Session with a quick double-click on HaltBox&apos;s system tray icon.</translation>
    </message>
    <message>
        <source>Disk Ejection allows HaltBox to attempt to eject removable disks from their drives before HaltBox Terminates Windows.</source>
        <translation>Disk Ejection allows HaltBox to attempt to eject removable disks from their drives before HaltBox Terminates the Session.</translation>
    </message>
    <message>
        <source>Put a check next to the drive(s) you want ejected before HaltBox Terminates Windows.</source>
        <translation>Put a check next to the drive(s) you want ejected before HaltBox Terminates the Session.</translation>
    </message>
    <message>
        <source>Hide the password behind asterixes (*) (toggle)</source>
        <translation>Hide the password behind asterisks (*) (toggle)</translation>
    </message>
    <message>
        <source>HaltBox can clear selected folders when Terminating Windows. Add or remove paths to folders above, or click &apos;Browse...&apos; to select a folder from the Browse Folder dialog.</source>
        <translation>HaltBox can clear selected folders when Terminating the Session. Add or remove paths to folders above, or click &apos;Browse...&apos; to select a folder in the folder chooser.</translation>
    </message>
    <message>
        <source>Select the date when you want HaltBox to Terminate Windows. Either enter a Date, or select a Weekday.</source>
        <translation>Select the date when you want HaltBox to Terminate the Session. Either enter a Date, or select a Weekday.</translation>
    </message>
    <message>
        <source>When would you like HaltBox to Terminate Windows? Enter the time above, in HH:MM:SS 24 hour format.</source>
        <translation>When would you like HaltBox to Terminate the Session? Enter the time above, in HH:MM:SS 24 hour format.</translation>
    </message>
    <message>
        <source>For example, to Terminate Windows at 11:37 pm, enter 23:37:00.</source>
        <translation>For example, to Terminate the Session at 11:37 pm, enter 23:37:00.</translation>
    </message>
    <message>
        <source>Tell HaltBox to Terminate Windows at an exact time</source>
        <translation>Tell HaltBox to Terminate the Session at an exact time</translation>
    </message>
    <message>
        <source>Tell HaltBox to Terminate Windows after however many minutes</source>
        <translation>Tell HaltBox to Terminate the Session after however many minutes</translation>
    </message>
    <message>
        <source>Terminate Windows a&amp;t:</source>
        <translation>Terminate the Session a&amp;t:</translation>
    </message>
    <message numerus="yes">
        <source>Terminate Window&amp;s %n minutes after it starts.</source>
        <translation>
            <numerusform>Terminate the &amp;Session %n minute after it starts.</numerusform>
            <numerusform>Terminate the &amp;Session %n minutes after it starts.</numerusform>
        </translation>
    </message>
    <message>
        <source>When would you like HaltBox to Terminate Windows? To Terminate Windows at a specific time, enter the exact time in HH:MM:SS format. To Terminate Windows a set number of minutes after it starts, enter the value (in minutes) in the Time After slot.</source>
        <translation>When would you like HaltBox to Terminate the Session? To Terminate the Session at a specific time, enter the exact time in HH:MM:SS format. To Terminate the Session a set number of minutes after it starts, enter the value (in minutes) in the Time After slot.</translation>
    </message>
    <message>
        <source>Force the Termination of Windows</source>
        <translation>Force the Termination of the Session</translation>
    </message>
    <message>
        <source>How do you want HaltBox to Terminate Windows? Check &apos;Force Termination&apos; if you want Termination to be forced - that is, applications are forcefully terminated. Note that you could lose any unsaved information in applications that are open when HaltBox forcefully Terminates Windows.</source>
        <translation>How do you want HaltBox to Terminate the Session? Check &apos;Force Termination&apos; if you want Termination to be forced - that is, applications are forcefully terminated. Note that you could lose any unsaved information in applications that are open when HaltBox forcefully Terminates the Session.</translation>
    </message>
    <message>
        <source>Select either Reboot, Log Off, or Shutdown. This is how HaltBox will Terminate Windows.</source>
        <translation>Select either Reboot, Log Off, or Shutdown. This is how HaltBox will Terminate the Session.</translation>
    </message>
    <message>
        <source>HaltBox can be told to activate Automatic Termination when Windows starts up.</source>
        <translation>HaltBox can be told to activate Automatic Termination when the desktop session starts.</translation>
    </message>
    <message>
        <source>&amp;Start HaltBox when Windows starts up</source>
        <translation>&amp;Start HaltBox when the desktop session starts</translation>
    </message>
    <message>
        <source>Run HaltBox when Windows starts (toggle)</source>
        <translation>Run HaltBox when the desktop session starts (toggle)</translation>
    </message>
    <message>
        <source>When HaltBox starts with Windows, show the full interface</source>
        <translation>When HaltBox starts with the desktop session, show the full interface</translation>
    </message>
    <message>
        <source>&amp;Activate Automatic Termination when Windows starts</source>
        <translation>&amp;Activate Automatic Termination when the desktop session starts</translation>
    </message>
    <message>
        <source>Allow HaltBox to activate Automatic Termination when Windows starts</source>
        <translation>Allow HaltBox to activate Automatic Termination when the desktop session starts</translation>
    </message>
</context>
<context>
    <name>haltbox::TerminationType</name>
    <message>
        <source>HaltBox is logging off Windows at %1 %2</source>
        <translation>HaltBox is logging off the desktop session at %1 %2</translation>
    </message>
    <message>
        <source>HaltBox is forcefully logging off Windows at %1 %2</source>
        <translation>HaltBox is forcefully logging off the desktop session at %1 %2</translation>
    </message>
</context>
</TS>
