<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>haltbox::AboutBox</name>
    <message>
        <source>Morvane HaltBox</source>
        <translation>Morvane HaltBox</translation>
    </message>
    <message>
        <source>Written and designed by Morvane</source>
        <translation>Geschrieben und gestaltet von Morvane</translation>
    </message>
    <message>
        <source>Pictures and help by the HaltBox team</source>
        <translation>Bilder und Hilfe vom HaltBox-Team</translation>
    </message>
    <message>
        <source>Version:</source>
        <translation>Version:</translation>
    </message>
    <message>
        <source>Visit our Website:</source>
        <translation>Besuchen Sie unsere Website:</translation>
    </message>
    <message>
        <source>Click to view the Morvane website</source>
        <translation>Klicken, um die Website von Morvane zu öffnen</translation>
    </message>
    <message>
        <source>Send us e-mail:</source>
        <translation>Schreiben Sie uns eine E-Mail:</translation>
    </message>
    <message>
        <source>Click to send an e-mail to Morvane</source>
        <translation>Klicken, um Morvane eine E-Mail zu schreiben</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Exit this dialog</source>
        <translation>Diesen Dialog schließen</translation>
    </message>
    <message>
        <source>About HaltBox</source>
        <translation>Über HaltBox</translation>
    </message>
    <message>
        <source>Morvane - software that keeps time</source>
        <translation>Morvane – Software, die pünktlich ist</translation>
    </message>
    <message>
        <source>Notice</source>
        <translation>Hinweis</translation>
    </message>
</context>
<context>
    <name>haltbox::Activation</name>
    <message>
        <source>Are you sure you wish to activate Automatic Termination?</source>
        <translation>Möchten Sie die automatische Beendigung wirklich aktivieren?</translation>
    </message>
    <message>
        <source>The date entered for Automatic Termination has already passed. Please specify an alternate date before activating Automatic Termination.</source>
        <translation>Das für die automatische Beendigung eingegebene Datum liegt bereits in der Vergangenheit. Bitte geben Sie ein anderes Datum an, bevor Sie die automatische Beendigung aktivieren.</translation>
    </message>
    <message>
        <source>The time entered for Automatic Termination has already passed. Please specify a different time before activating Automatic Termination.</source>
        <translation>Die für die automatische Beendigung eingegebene Uhrzeit ist bereits verstrichen. Bitte geben Sie eine andere Uhrzeit an, bevor Sie die automatische Beendigung aktivieren.</translation>
    </message>
    <message>
        <source>The password you have entered is incorrect. Please try again.</source>
        <translation>Das eingegebene Passwort ist falsch. Bitte versuchen Sie es erneut.</translation>
    </message>
    <message>
        <source>The Password Reminder Question is:

%1

Enter the Answer to the Question below. Note that this is not case sensitive.</source>
        <translation>Die Erinnerungsfrage zum Passwort lautet:

%1

Geben Sie unten die Antwort auf die Frage ein. Groß- und Kleinschreibung spielen dabei keine Rolle.</translation>
    </message>
    <message>
        <source>Your Password is: 

%1</source>
        <translation>Ihr Passwort lautet:

%1</translation>
    </message>
    <message>
        <source>The Answer you entered is incorrect. Please try again.</source>
        <translation>Die eingegebene Antwort ist falsch. Bitte versuchen Sie es erneut.</translation>
    </message>
    <message>
        <source>The action chosen for Automatic Termination is not available on this machine. Please choose another one in the Automatic Termination Settings.</source>
        <translation>Die für die automatische Beendigung gewählte Aktion ist auf diesem Rechner nicht verfügbar. Bitte wählen Sie in den Einstellungen der automatischen Beendigung eine andere.</translation>
    </message>
    <message>
        <source>No such program is running</source>
        <translation>Kein solches Programm läuft</translation>
    </message>
    <message>
        <source>This session tells no program how long you have been away.</source>
        <translation>Diese Sitzung teilt keinem Programm mit, wie lange Sie abwesend waren.</translation>
    </message>
</context>
<context>
    <name>haltbox::AutomaticTermination</name>
    <message>
        <source>it is not available on this machine</source>
        <translation>sie ist auf diesem Rechner nicht verfügbar</translation>
    </message>
</context>
<context>
    <name>haltbox::Autostart</name>
    <message>
        <source>the folder %1 could not be made</source>
        <translation>der Ordner %1 konnte nicht angelegt werden</translation>
    </message>
</context>
<context>
    <name>haltbox::CommandLine</name>
    <message>
        <source>haltbox: %1 (see haltbox --help)</source>
        <translation>haltbox: %1 (siehe haltbox --help)</translation>
    </message>
    <message>
        <source>--force is given twice</source>
        <translation>--force ist zweimal angegeben</translation>
    </message>
    <message>
        <source>give one command at a time</source>
        <translation>geben Sie nur einen Befehl auf einmal an</translation>
    </message>
    <message>
        <source>%1 cannot be combined with a command</source>
        <translation>%1 lässt sich nicht mit einem Befehl kombinieren</translation>
    </message>
    <message>
        <source>--force needs --logoff, --reboot or --shutdown</source>
        <translation>--force braucht --logoff, --reboot oder --shutdown</translation>
    </message>
    <message>
        <source>--force belongs to --logoff, --reboot or --shutdown</source>
        <translation>--force gehört zu --logoff, --reboot oder --shutdown</translation>
    </message>
    <message>
        <source>unexpected argument: %1</source>
        <translation>unerwartetes Argument: %1</translation>
    </message>
    <message>
        <source>the moment is missing (HH:MM[:SS], YYYY-MM-DD HH:MM[:SS] or +MINUTES)</source>
        <translation>der Zeitpunkt fehlt (HH:MM[:SS], JJJJ-MM-TT HH:MM[:SS] oder +MINUTEN)</translation>
    </message>
    <message>
        <source>not a moment: %1 (HH:MM[:SS], YYYY-MM-DD HH:MM[:SS] or +MINUTES)</source>
        <translation>kein Zeitpunkt: %1 (HH:MM[:SS], JJJJ-MM-TT HH:MM[:SS] oder +MINUTEN)</translation>
    </message>
    <message>
        <source>unknown option %1</source>
        <translation>unbekannte Option %1</translation>
    </message>
    <message>
        <source>%1 stands alone on its line</source>
        <translation>%1 steht allein in seiner Zeile</translation>
    </message>
    <message>
        <source>--dry-run is given twice</source>
        <translation>--dry-run ist zweimal angegeben</translation>
    </message>
    <message>
        <source>--dry-run needs --logoff, --reboot or --shutdown</source>
        <translation>--dry-run braucht --logoff, --reboot oder --shutdown</translation>
    </message>
    <message>
        <source>give one trigger at a time</source>
        <translation>geben Sie nur einen Auslöser an</translation>
    </message>
    <message>
        <source>%1 needs an argument</source>
        <translation>%1 braucht ein Argument</translation>
    </message>
    <message>
        <source>not a process id or a program&apos;s name: %1</source>
        <translation>weder eine Prozessnummer noch ein Programmname: %1</translation>
    </message>
    <message>
        <source>not a number of minutes from 1 to 999: %1</source>
        <translation>keine Minutenzahl von 1 bis 999: %1</translation>
    </message>
    <message>
        <source>--latest is given twice</source>
        <translation>--latest ist doppelt angegeben</translation>
    </message>
    <message>
        <source>a trigger needs --logoff, --reboot or --shutdown</source>
        <translation>ein Auslöser braucht --logoff, --reboot oder --shutdown</translation>
    </message>
    <message>
        <source>--latest belongs to --after-exit or --after-idle</source>
        <translation>--latest gehört zu --after-exit oder --after-idle</translation>
    </message>
    <message>
        <source>not a number of minutes from 1 to 120: %1</source>
        <translation>keine Minutenzahl von 1 bis 120: %1</translation>
    </message>
</context>
<context>
    <name>haltbox::DbusPowerActions</name>
    <message>
        <source>%1 did not answer (%2)</source>
        <translation>%1 hat nicht geantwortet (%2)</translation>
    </message>
    <message>
        <source>%1 is not running (%2)</source>
        <translation>%1 läuft nicht (%2)</translation>
    </message>
    <message>
        <source>%1 refused it (%2)</source>
        <translation>%1 hat abgelehnt (%2)</translation>
    </message>
    <message>
        <source>the system bus is not available</source>
        <translation>der Systembus ist nicht verfügbar</translation>
    </message>
    <message>
        <source>no screen locker took logind&apos;s Lock</source>
        <translation>kein Bildschirmsperrprogramm hat den Lock-Aufruf von logind ausgeführt</translation>
    </message>
    <message>
        <source>%1 is not a known action</source>
        <translation>%1 ist keine bekannte Aktion</translation>
    </message>
    <message>
        <source>the session bus is not available</source>
        <translation>der Sitzungsbus ist nicht verfügbar</translation>
    </message>
</context>
<context>
    <name>haltbox::DbusSessionExit</name>
    <message>
        <source>the GNOME session manager</source>
        <translation>die GNOME-Sitzungsverwaltung</translation>
    </message>
    <message>
        <source>the KDE Plasma session manager</source>
        <translation>die Sitzungsverwaltung von KDE Plasma</translation>
    </message>
    <message>
        <source>the Xfce session manager</source>
        <translation>die Xfce-Sitzungsverwaltung</translation>
    </message>
    <message>
        <source>%1 did not answer within %2 (%3)</source>
        <translation>%1 hat nicht innerhalb von %2 geantwortet (%3)</translation>
    </message>
    <message>
        <source>%1 is not running (%2)</source>
        <translation>%1 läuft nicht (%2)</translation>
    </message>
    <message>
        <source>%1 refused it (%2)</source>
        <translation>%1 hat abgelehnt (%2)</translation>
    </message>
    <message>
        <source>the system bus is not available</source>
        <translation>der Systembus ist nicht verfügbar</translation>
    </message>
    <message>
        <source>the system bus is not available (%1)</source>
        <translation>der Systembus ist nicht verfügbar (%1)</translation>
    </message>
    <message>
        <source>%1, and %2</source>
        <translation>%1 und %2</translation>
    </message>
    <message>
        <source>HaltBox could not end the session: %1 is not a known exit request.</source>
        <translation>HaltBox konnte die Sitzung nicht beenden: %1 ist keine bekannte Beendigungsanfrage.</translation>
    </message>
    <message>
        <source>%1 has no call for this request</source>
        <translation>%1 kennt keinen Aufruf für diese Anfrage</translation>
    </message>
    <message>
        <source>the LXQt session manager</source>
        <translation>die LXQt-Sitzungsverwaltung</translation>
    </message>
    <message>
        <source>the MATE session manager</source>
        <translation>die MATE-Sitzungsverwaltung</translation>
    </message>
    <message>
        <source>the Cinnamon session manager</source>
        <translation>die Cinnamon-Sitzungsverwaltung</translation>
    </message>
    <message>
        <source>%1 seconds</source>
        <comment>a decimal number of seconds, such as 0.3</comment>
        <translation>%1 Sekunden</translation>
    </message>
    <message numerus="yes">
        <source>%n seconds</source>
        <translation>
            <numerusform>%n Sekunde</numerusform>
            <numerusform>%n Sekunden</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>haltbox::DesktopEntry</name>
    <message>
        <source>Session Timer</source>
        <translation>Sitzungs-Zeitschaltuhr</translation>
    </message>
    <message>
        <source>End the desktop session at a chosen moment: log off, reboot or shut down</source>
        <translation>Die Sitzung zu einem gewählten Zeitpunkt beenden: abmelden, neu starten oder herunterfahren</translation>
    </message>
    <message>
        <source>shutdown;logoff;reboot;timer;schedule;</source>
        <translation>Herunterfahren;Abmelden;Neustart;Zeitschaltuhr;Zeitplan;Ausschalten;</translation>
    </message>
    <message>
        <source>Ends the desktop session at a chosen moment</source>
        <translation>Beendet die Sitzung zu einem gewählten Zeitpunkt</translation>
    </message>
    <message>
        <source>End the desktop session at a chosen moment</source>
        <translation>Die Sitzung zu einem gewählten Zeitpunkt beenden</translation>
    </message>
    <message>
        <source>HaltBox logs you off, reboots or shuts down the machine at a date, or the next occurrence of a weekday, and a time of day, plainly or forcefully.</source>
        <translation>HaltBox meldet Sie ab, startet den Rechner neu oder fährt ihn herunter: an einem Datum oder am nächsten gewählten Wochentag, zu einer Uhrzeit, normal oder zwangsweise.</translation>
    </message>
    <message>
        <source>Before that it can show a warning, empty chosen folders and eject the media of chosen drives. Deactivation can be forbidden or locked by a password with a reminder. It lives in the notification area, offers immediate commands, and can start with the desktop session and activate itself.</source>
        <translation>Vorher kann es eine Warnung zeigen, gewählte Ordner leeren und die Medien gewählter Laufwerke auswerfen. Die Deaktivierung kann verboten oder durch ein Kennwort mit Erinnerungsfrage geschützt werden. HaltBox wohnt im Infobereich, bietet Sofortbefehle und kann mit der Sitzung starten und sich selbst aktivieren.</translation>
    </message>
</context>
<context>
    <name>haltbox::DiskEjection</name>
    <message>
        <source>Ejecting Disks...</source>
        <translation>Datenträger werden ausgeworfen …</translation>
    </message>
    <message>
        <source>Ejecting disk in drive %1:...</source>
        <translation>Datenträger in Laufwerk %1: wird ausgeworfen …</translation>
    </message>
</context>
<context>
    <name>haltbox::DiskEjectionWindow</name>
    <message>
        <source>Ejecting Disks...</source>
        <translation>Datenträger werden ausgeworfen …</translation>
    </message>
    <message>
        <source>HaltBox - Ejecting Disks...</source>
        <translation>HaltBox – Datenträger werden ausgeworfen …</translation>
    </message>
</context>
<context>
    <name>haltbox::DisplayTexts</name>
    <message>
        <source>It is strongly recommended that you prepare in advance for Termination to avoid losing unsaved data in any currently running applications.</source>
        <translation>Bereiten Sie sich bitte rechtzeitig auf die Beendigung vor, damit in laufenden Anwendungen keine ungesicherten Daten verloren gehen.</translation>
    </message>
    <message>
        <source>Automatic Termination has been activated by %1.</source>
        <translation>Die automatische Beendigung wurde von %1 aktiviert.</translation>
    </message>
    <message>
        <source>Automatic Termination has been activated.</source>
        <translation>Die automatische Beendigung ist aktiviert.</translation>
    </message>
    <message>
        <source>You cannot deactivate Automatic Termination.</source>
        <translation>Sie können die automatische Beendigung nicht deaktivieren.</translation>
    </message>
    <message>
        <source>You can deactivate Automatic Termination with a valid password.</source>
        <translation>Mit einem gültigen Passwort können Sie die automatische Beendigung deaktivieren.</translation>
    </message>
    <message>
        <source>You can deactivate Automatic Termination.</source>
        <translation>Sie können die automatische Beendigung deaktivieren.</translation>
    </message>
    <message>
        <source>Automatic Termination is currently activated.</source>
        <translation>Die automatische Beendigung ist zurzeit aktiviert.</translation>
    </message>
    <message>
        <source>Automatic Termination is currently deactivated.</source>
        <translation>Die automatische Beendigung ist zurzeit deaktiviert.</translation>
    </message>
    <message>
        <source>HaltBox - Automatic Termination Activated</source>
        <translation>HaltBox – Automatische Beendigung aktiviert</translation>
    </message>
    <message>
        <source>HaltBox - WARNING</source>
        <translation>HaltBox – WARNUNG</translation>
    </message>
    <message>
        <source>Please deactivate Automatic Termination before quitting HaltBox.</source>
        <translation>Bitte deaktivieren Sie die automatische Beendigung, bevor Sie HaltBox schließen.</translation>
    </message>
    <message>
        <source>Are you sure you wish to quit HaltBox?</source>
        <translation>Möchten Sie HaltBox wirklich schließen?</translation>
    </message>
    <message>
        <source>The help file [%1] could not be found in this application&apos;s directory [%2]. The help file appears to be missing.</source>
        <translation>Die Hilfedatei [%1] wurde im Programmverzeichnis [%2] nicht gefunden. Die Hilfedatei scheint zu fehlen.</translation>
    </message>
    <message>
        <source>An error was encountered while HaltBox was attempting to load the help file.</source>
        <translation>Beim Laden der Hilfedatei ist in HaltBox ein Fehler aufgetreten.</translation>
    </message>
    <message>
        <source>Your administrator does not allow Automatic Termination to be deactivated.</source>
        <translation>Ihr Administrator erlaubt nicht, die automatische Beendigung zu deaktivieren.</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>Programs that may lose work:</source>
        <translation>Programme, die ungesicherte Daten verlieren könnten:</translation>
    </message>
    <message numerus="yes">
        <source>This window will automatically close in %n seconds.</source>
        <translation>
            <numerusform>Dieses Fenster schließt sich in %n Sekunde von selbst.</numerusform>
            <numerusform>Dieses Fenster schließt sich in %n Sekunden von selbst.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>haltbox::ExitWindows</name>
    <message>
        <source>HaltBox could not end the session: the request was refused.</source>
        <translation>HaltBox konnte die Sitzung nicht beenden: Die Anfrage wurde abgelehnt.</translation>
    </message>
</context>
<context>
    <name>haltbox::FolderChooser</name>
    <message>
        <source>Please select a folder</source>
        <translation>Bitte wählen Sie einen Ordner</translation>
    </message>
</context>
<context>
    <name>haltbox::FolderClearing</name>
    <message>
        <source>Seeking...</source>
        <translation>Suche …</translation>
    </message>
    <message>
        <source>Examining current directory...</source>
        <translation>Aktueller Ordner wird untersucht …</translation>
    </message>
    <message>
        <source>Deleting file #%1...</source>
        <translation>Datei Nr. %1 wird gelöscht …</translation>
    </message>
    <message>
        <source>Done</source>
        <translation>Fertig</translation>
    </message>
</context>
<context>
    <name>haltbox::FolderClearingWindow</name>
    <message>
        <source>HaltBox - Clearing Folders...</source>
        <translation>HaltBox – Ordner werden geleert …</translation>
    </message>
</context>
<context>
    <name>haltbox::FolderListEditor</name>
    <message>
        <source>The selected folder&apos;s name holds a character that HaltBox cannot keep in its folder list. Please choose another folder.</source>
        <translation>Der Name des gewählten Ordners enthält ein Zeichen, das HaltBox in seiner Ordnerliste nicht speichern kann. Bitte wählen Sie einen anderen Ordner.</translation>
    </message>
    <message>
        <source>The selected folder did not answer in time. Please try again.</source>
        <translation>Der gewählte Ordner hat nicht rechtzeitig geantwortet. Bitte versuchen Sie es erneut.</translation>
    </message>
    <message>
        <source>The selected folder was not found. Please try again.</source>
        <translation>Der gewählte Ordner wurde nicht gefunden. Bitte versuchen Sie es erneut.</translation>
    </message>
    <message>
        <source>The selected folder is the root of the file system, which HaltBox never clears. Please choose another folder.</source>
        <translation>Der gewählte Ordner ist die Wurzel des Dateisystems, die HaltBox niemals leert. Bitte wählen Sie einen anderen Ordner.</translation>
    </message>
    <message>
        <source>The selected folder is reached through a symbolic link, and HaltBox never clears a folder through a link. The folder that the link leads to has been added in its place:

%1</source>
        <translation>Der gewählte Ordner wird über eine symbolische Verknüpfung erreicht, und HaltBox leert niemals einen Ordner über eine Verknüpfung. Stattdessen wurde der Ordner hinzugefügt, auf den die Verknüpfung zeigt:

%1</translation>
    </message>
    <message>
        <source>The folder &quot;%1&quot; in the list is the root of the file system, which HaltBox never clears. Please remove it from the list.</source>
        <translation>Der Ordner „%1“ in der Liste ist die Wurzel des Dateisystems, die HaltBox niemals leert. Bitte entfernen Sie ihn aus der Liste.</translation>
    </message>
    <message>
        <source>The folder &quot;%1&quot; in the list is reached through a symbolic link, and HaltBox never clears a folder through a link. Please remove it from the list and add the folder that the link leads to:

%2</source>
        <translation>Der Ordner „%1“ in der Liste wird über eine symbolische Verknüpfung erreicht, und HaltBox leert niemals einen Ordner über eine Verknüpfung. Bitte entfernen Sie ihn aus der Liste und fügen Sie den Ordner hinzu, auf den die Verknüpfung zeigt:

%2</translation>
    </message>
    <message>
        <source>No folder entered.</source>
        <translation>Es wurde kein Ordner eingegeben.</translation>
    </message>
    <message>
        <source>You have entered a root directory. Are you sure you wish to clear it when HaltBox Terminates Windows? Doing so could be potentially hazardous.</source>
        <translation>Sie haben ein Wurzelverzeichnis eingegeben. Möchten Sie es wirklich leeren lassen, wenn HaltBox die Sitzung beendet? Das kann gefährlich sein.</translation>
    </message>
    <message>
        <source>You have entered a root directory. Are you sure you wish to clear it when HaltBox Terminates Windows?</source>
        <translation>Sie haben ein Wurzelverzeichnis eingegeben. Möchten Sie es wirklich leeren lassen, wenn HaltBox die Sitzung beendet?</translation>
    </message>
    <message>
        <source>There are no folders to remove.</source>
        <translation>Es gibt keine Ordner zum Entfernen.</translation>
    </message>
    <message>
        <source>Please select a folder first.</source>
        <translation>Bitte wählen Sie zuerst einen Ordner aus.</translation>
    </message>
    <message>
        <source>Please select a folder before you click this button.</source>
        <translation>Bitte wählen Sie einen Ordner aus, bevor Sie auf diese Schaltfläche klicken.</translation>
    </message>
    <message>
        <source>Select a folder which you want emptied when HaltBox Terminates Windows.</source>
        <translation>Wählen Sie einen Ordner, der geleert werden soll, wenn HaltBox die Sitzung beendet.</translation>
    </message>
    <message>
        <source>The selected folder is already in the list:

%1</source>
        <translation>Der gewählte Ordner steht bereits in der Liste:

%1</translation>
    </message>
</context>
<context>
    <name>haltbox::HelpFile</name>
    <message>
        <source>HaltBox cannot open its help file [%1]: this desktop has no program that opens files (xdg-open). Please install the packages xdg-utils and %2 (sudo apt-get install xdg-utils %2), then choose HaltBox Help again.</source>
        <translation>HaltBox kann seine Hilfedatei [%1] nicht öffnen: Auf diesem Desktop gibt es kein Programm, das Dateien öffnet (xdg-open). Bitte installieren Sie die Pakete xdg-utils und %2 (sudo apt-get install xdg-utils %2) und wählen Sie dann erneut „HaltBox-Hilfe“.</translation>
    </message>
    <message>
        <source>HaltBox cannot open its help file [%1]: no program on this computer opens compiled HTML Help files (%2). Please install the help viewer %3 (sudo apt-get install %3), then choose HaltBox Help again.</source>
        <translation>HaltBox kann seine Hilfedatei [%1] nicht öffnen: Kein Programm auf diesem Rechner öffnet kompilierte HTML-Hilfedateien (%2). Bitte installieren Sie den Hilfebetrachter %3 (sudo apt-get install %3) und wählen Sie dann erneut „HaltBox-Hilfe“.</translation>
    </message>
</context>
<context>
    <name>haltbox::MainWindow</name>
    <message>
        <source>Welcome to HaltBox.</source>
        <translation>Willkommen bei HaltBox.</translation>
    </message>
    <message>
        <source>Click the &apos;Settings...&apos; button below to set options regarding Automatic Termination.</source>
        <translation>Klicken Sie unten auf „Einstellungen …“, um die automatische Beendigung einzurichten.</translation>
    </message>
    <message>
        <source>Once options have been set, click the &apos;Activate&apos;  button to activate Automatic Termination.</source>
        <translation>Sind die Einstellungen vorgenommen, klicken Sie auf „Aktivieren“, um die automatische Beendigung zu aktivieren.</translation>
    </message>
    <message>
        <source>Click the &apos;Menu &gt;&apos; button to display the HaltBox menu.</source>
        <translation>Klicken Sie auf „Menü &gt;“, um das HaltBox-Menü anzuzeigen.</translation>
    </message>
    <message>
        <source>&amp;Password:</source>
        <translation>&amp;Passwort:</translation>
    </message>
    <message>
        <source>&amp;Forgot?</source>
        <translation>&amp;Vergessen?</translation>
    </message>
    <message>
        <source>&amp;Activate</source>
        <translation>&amp;Aktivieren</translation>
    </message>
    <message>
        <source>Toggle activation of Automatic Termination</source>
        <translation>Automatische Beendigung aktivieren oder deaktivieren</translation>
    </message>
    <message>
        <source>&amp;Settings...</source>
        <translation>&amp;Einstellungen …</translation>
    </message>
    <message>
        <source>Options regarding Automatic Termination</source>
        <translation>Einstellungen der automatischen Beendigung</translation>
    </message>
    <message>
        <source>&amp;Menu &gt;</source>
        <translation>&amp;Menü &gt;</translation>
    </message>
    <message>
        <source>Click to display the menu</source>
        <translation>Klicken, um das Menü anzuzeigen</translation>
    </message>
    <message>
        <source>Current Date and Time</source>
        <translation>Aktuelles Datum und Uhrzeit</translation>
    </message>
    <message>
        <source>Ad&amp;vanced Settings...</source>
        <translation>&amp;Erweiterte Einstellungen …</translation>
    </message>
    <message>
        <source>&amp;About HaltBox</source>
        <translation>&amp;Info über HaltBox</translation>
    </message>
    <message>
        <source>HaltBox &amp;Help</source>
        <translation>HaltBox-&amp;Hilfe</translation>
    </message>
    <message>
        <source>H&amp;ide HaltBox</source>
        <translation>HaltBox a&amp;usblenden</translation>
    </message>
    <message>
        <source>E&amp;xit HaltBox</source>
        <translation>HaltBox s&amp;chließen</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Abbrechen</translation>
    </message>
    <message>
        <source>&amp;Show HaltBox</source>
        <translation>HaltBox an&amp;zeigen</translation>
    </message>
    <message>
        <source>&amp;Force</source>
        <translation>&amp;Erzwingen</translation>
    </message>
    <message>
        <source>&amp;Deactivate</source>
        <translation>&amp;Deaktivieren</translation>
    </message>
    <message>
        <source>HaltBox &amp;Now</source>
        <translation>HaltBox &amp;jetzt</translation>
    </message>
    <message>
        <source>%1 (needs your password)</source>
        <translation>%1 (erfordert Ihr Passwort)</translation>
    </message>
    <message>
        <source>%1 (not available on this machine)</source>
        <translation>%1 (auf diesem Rechner nicht verfügbar)</translation>
    </message>
    <message>
        <source>Sn&amp;ooze %1 min</source>
        <translation>Sch&amp;lummern %1 Min.</translation>
    </message>
</context>
<context>
    <name>haltbox::PageTable</name>
    <message>
        <source>Set the visibility of the countdown timer</source>
        <translation>Legt fest, ob der Countdown angezeigt wird</translation>
    </message>
    <message>
        <source>Allow or disallow users to deactivate Automatic Termination once it has been enabled</source>
        <translation>Legt fest, ob Benutzer die automatische Beendigung nach dem Aktivieren wieder deaktivieren dürfen</translation>
    </message>
    <message>
        <source>Set which disks you want ejected from their drives on Termination</source>
        <translation>Legt fest, welche Datenträger bei der Beendigung aus ihren Laufwerken ausgeworfen werden</translation>
    </message>
    <message>
        <source>Set which folders you want emptied at Termination</source>
        <translation>Legt fest, welche Ordner bei der Beendigung geleert werden</translation>
    </message>
    <message>
        <source>Set a name to display</source>
        <translation>Legt einen anzuzeigenden Namen fest</translation>
    </message>
    <message>
        <source>Password protect the deactivation of Automatic Termination</source>
        <translation>Schützt die Deaktivierung der automatischen Beendigung mit einem Passwort</translation>
    </message>
    <message>
        <source>Set the date or weekday when you want HaltBox to Terminate Windows</source>
        <translation>Legt das Datum oder den Wochentag fest, an dem HaltBox die Sitzung beenden soll</translation>
    </message>
    <message>
        <source>Set the time when you want HaltBox to Terminate Windows</source>
        <translation>Legt die Uhrzeit fest, zu der HaltBox die Sitzung beenden soll</translation>
    </message>
    <message>
        <source>Set how HaltBox will Terminate Windows</source>
        <translation>Legt fest, wie HaltBox die Sitzung beenden soll</translation>
    </message>
    <message>
        <source>Configure a warning message to tell users about impending Termination</source>
        <translation>Richtet eine Warnmeldung ein, die Benutzer auf die bevorstehende Beendigung hinweist</translation>
    </message>
    <message>
        <source>Welcome</source>
        <translation>Willkommen</translation>
    </message>
    <message>
        <source>HaltBox Automatic Termination Settings</source>
        <translation>HaltBox – Einstellungen der automatischen Beendigung</translation>
    </message>
    <message>
        <source>Displays the Welcome screen</source>
        <translation>Zeigt die Willkommensseite an</translation>
    </message>
    <message>
        <source>Countdown</source>
        <translation>Countdown</translation>
    </message>
    <message>
        <source>DCT</source>
        <translation>Doppelklick</translation>
    </message>
    <message>
        <source>Double Click Termination</source>
        <translation>Beendigung per Doppelklick</translation>
    </message>
    <message>
        <source>Enable or disable the Double Click Termination feature</source>
        <translation>Schaltet die Beendigung per Doppelklick ein oder aus</translation>
    </message>
    <message>
        <source>Deactivation</source>
        <translation>Deaktivierung</translation>
    </message>
    <message>
        <source>Eject</source>
        <translation>Auswerfen</translation>
    </message>
    <message>
        <source>Folders</source>
        <translation>Ordner</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Password Protect</source>
        <translation>Passwortschutz</translation>
    </message>
    <message>
        <source>Termination Date</source>
        <translation>Beendigungsdatum</translation>
    </message>
    <message>
        <source>Termination Time</source>
        <translation>Beendigungszeit</translation>
    </message>
    <message>
        <source>Termination Type</source>
        <translation>Art der Beendigung</translation>
    </message>
    <message>
        <source>Warning Message</source>
        <translation>Warnmeldung</translation>
    </message>
    <message>
        <source>HaltBox Advanced Settings</source>
        <translation>HaltBox – Erweiterte Einstellungen</translation>
    </message>
    <message>
        <source>AT Startup Settings</source>
        <translation>Start der Sitzung</translation>
    </message>
    <message>
        <source>Automatic Termination Startup Settings</source>
        <translation>Automatische Beendigung beim Start der Sitzung</translation>
    </message>
    <message>
        <source>Options regarding HaltBox starting at Windows startup</source>
        <translation>Einstellungen dazu, wie HaltBox beim Start der Sitzung startet</translation>
    </message>
    <message>
        <source>Confirmation Dialogs</source>
        <translation>Bestätigungen</translation>
    </message>
    <message>
        <source>Set which actions HaltBox should confirm before performing</source>
        <translation>Legt fest, welche Aktionen HaltBox vor dem Ausführen bestätigen lässt</translation>
    </message>
    <message>
        <source>Please enable the &apos;Activate Automatic Termination when Windows starts&apos; option before proceeding.</source>
        <translation>Bitte aktivieren Sie zuerst die Option „Automatische Beendigung beim Start der Sitzung aktivieren“.</translation>
    </message>
    <message>
        <source>Trigger</source>
        <translation>Auslöser</translation>
    </message>
    <message>
        <source>Set what brings Termination: the moment, the end of a program, or your absence</source>
        <translation>Legen Sie fest, was die Beendigung auslöst: der Zeitpunkt, das Ende eines Programms oder Ihre Abwesenheit</translation>
    </message>
</context>
<context>
    <name>haltbox::ProductNotice</name>
    <message>
        <source>HaltBox ends your desktop session at the moment you choose: it logs you off, reboots or shuts down the machine, plainly or forcefully.</source>
        <translation>HaltBox beendet Ihre Desktop-Sitzung zu dem Zeitpunkt, den Sie wählen: Es meldet Sie ab, startet den Rechner neu oder fährt ihn herunter, auf Wunsch auch erzwungen.</translation>
    </message>
    <message>
        <source>Before it does, it can warn you, empty the folders you have listed and eject the media of the drives you have chosen.</source>
        <translation>Vorher kann es Sie warnen, die von Ihnen aufgeführten Ordner leeren und die Medien der gewählten Laufwerke auswerfen.</translation>
    </message>
    <message>
        <source>Folder clearing removes the files directly inside each listed folder, and nothing else: subfolders stay, and links are removed as links. Choose its folders with care.</source>
        <translation>Beim Leeren von Ordnern werden nur die Dateien gelöscht, die direkt in einem aufgeführten Ordner liegen: Unterordner bleiben erhalten, Verknüpfungen werden als Verknüpfungen entfernt. Wählen Sie diese Ordner mit Bedacht.</translation>
    </message>
    <message>
        <source>Settings are kept for the current user only; haltbox-reg reads and writes them for scripts and for moving them to another machine.</source>
        <translation>Die Einstellungen gelten nur für den aktuellen Benutzer; haltbox-reg liest und schreibt sie für Skripte und für den Umzug auf einen anderen Rechner.</translation>
    </message>
    <message>
        <source>HaltBox comes with no warranty. Save your work before the termination moment: programs that are still running may lose what they have not saved.</source>
        <translation>HaltBox wird ohne jede Gewährleistung angeboten. Sichern Sie Ihre Arbeit vor dem Zeitpunkt der Beendigung: Noch laufende Programme können ungesicherte Daten verlieren.</translation>
    </message>
</context>
<context>
    <name>haltbox::ProgramInfo</name>
    <message>
        <source>HaltBox is already running in this session; its window has been shown.</source>
        <translation>HaltBox läuft in dieser Sitzung bereits; sein Fenster wurde angezeigt.</translation>
    </message>
    <message>
        <source>HaltBox cannot start: another program in this session, which is not HaltBox, holds the name that HaltBox uses on the session bus.</source>
        <translation>HaltBox kann nicht starten: Ein anderes Programm in dieser Sitzung, das nicht HaltBox ist, belegt den Namen, den HaltBox am Sitzungsbus verwendet.</translation>
    </message>
    <message>
        <source>HaltBox cannot start: a HaltBox of another user holds this session&apos;s name on the session bus.</source>
        <translation>HaltBox kann nicht starten: Ein HaltBox eines anderen Benutzers belegt den Namen dieser Sitzung am Sitzungsbus.</translation>
    </message>
    <message>
        <source>HaltBox is already running in this session, but did not show its window: it did not answer in time.</source>
        <translation>HaltBox läuft in dieser Sitzung bereits, hat sein Fenster aber nicht angezeigt: Es hat nicht rechtzeitig geantwortet.</translation>
    </message>
    <message>
        <source>Usage: haltbox [/M] [/NS] [/ATA]
       haltbox --logoff|--reboot|--shutdown [--force] WHEN
       haltbox --suspend|--hibernate|--hybrid-sleep|--suspend-then-hibernate|--lock WHEN
       haltbox --logoff|--reboot|--shutdown [--force] --after-exit PID|NAME [--latest WHEN]
       haltbox --logoff|--reboot|--shutdown [--force] --after-idle MINUTES [--latest WHEN]
       haltbox --dry-run --logoff|--reboot|--shutdown [--force] WHEN
       haltbox --cancel
       haltbox --snooze [MINUTES]
       haltbox --status
Ends your desktop session at a moment you choose: logs you off, reboots or shuts down.

  /M         start with the tray icon only; the main window stays hidden
  /NS        show no splash window
  /ATA       activate Automatic Termination at start-up from the start-up settings
  --help     show this help and exit
  --version  show the version and exit

Switches may be written in any case, each introduced by &quot;/&quot; and separated by single
blanks, in any order.

Commands for the HaltBox of this session (one that is started hidden in the tray when none
runs, for an activation):
  --logoff, --reboot, --shutdown WHEN
             activate Automatic Termination of that type at WHEN; everything else
             (warning, folders, drives, deactivation rules, password) comes from the
             Automatic Termination Settings, which are not changed
  --force    with one of them: forcefully
  --suspend, --hibernate, --hybrid-sleep, --suspend-then-hibernate, --lock WHEN
             the same for an action after which the session goes on
  --after-exit PID|NAME, --after-idle MINUTES
             in place of WHEN: when that program (every program of that name) has
             ended, or when you have been away for MINUTES; --latest WHEN at the latest
  --dry-run  before an activation: print what it would do, and do nothing
  --cancel   deactivate, under the deactivation rules; a password is asked on the terminal
  --snooze   put the moment off by MINUTES, or by the settings&apos; snooze minutes
  --status   print activated, moment, type, forced, seconds_left, saves_work (whether
             the desktop&apos;s session manager lets programs save first), policy, snoozes,
             trigger and waiting_for as key=value lines
WHEN is HH:MM[:SS] (today), YYYY-MM-DD HH:MM[:SS] (one argument or two) or +MINUTES
(real minutes from now).

Exit codes of a command: 0 done (--status: activated), 1 no answer or another error,
2 wrong usage, 3 not activated, 4 already activated, 5 the moment has passed,
6 deactivation is not allowed, 7 wrong password, 8 a password is needed and standard input
is not a terminal, 9 fixed by the administrator&apos;s policy, 10 not available on this machine,
11 no snooze allowed now, 12 no such program is running or no idle source.

Settings are kept in $XDG_CONFIG_HOME/Morvane/HaltBox/registry.sqlite; the environment
variable HALTBOX_REGISTRY names another file. haltbox-reg reads, writes, exports and
imports them.
</source>
        <translation>Aufruf: haltbox [/M] [/NS] [/ATA]
        haltbox --logoff|--reboot|--shutdown [--force] ZEIT
        haltbox --suspend|--hibernate|--hybrid-sleep|--suspend-then-hibernate|--lock ZEIT
        haltbox --logoff|--reboot|--shutdown [--force] --after-exit PID|NAME [--latest ZEIT]
        haltbox --logoff|--reboot|--shutdown [--force] --after-idle MINUTEN [--latest ZEIT]
        haltbox --dry-run --logoff|--reboot|--shutdown [--force] ZEIT
        haltbox --cancel
        haltbox --snooze [MINUTEN]
        haltbox --status
Beendet Ihre Desktop-Sitzung zu einem Zeitpunkt Ihrer Wahl: meldet Sie ab, startet neu oder
fährt herunter.

  /M         nur mit dem Symbol im Infobereich starten; das Hauptfenster bleibt verborgen
  /NS        kein Startbild anzeigen
  /ATA       die automatische Beendigung beim Start nach den Starteinstellungen aktivieren
  --help     diese Hilfe anzeigen und beenden
  --version  die Version anzeigen und beenden

Schalter dürfen in beliebiger Groß- und Kleinschreibung und Reihenfolge stehen, jeder mit
einem &quot;/&quot; davor und durch einzelne Leerzeichen getrennt.

Befehle an das HaltBox dieser Sitzung (läuft keins, wird für eine Aktivierung eins verborgen
im Infobereich gestartet):
  --logoff, --reboot, --shutdown ZEIT
             die automatische Beendigung dieser Art für ZEIT aktivieren; alles Übrige
             (Warnung, Ordner, Laufwerke, Deaktivierungsregeln, Passwort) stammt aus den
             Einstellungen der automatischen Beendigung, die unverändert bleiben
  --force    mit einem davon: erzwungen
  --suspend, --hibernate, --hybrid-sleep, --suspend-then-hibernate, --lock ZEIT
             dasselbe für eine Aktion, nach der die Sitzung weiterläuft
  --after-exit PID|NAME, --after-idle MINUTEN
             statt ZEIT: wenn dieses Programm (jedes Programm dieses Namens) beendet ist
             oder Sie MINUTEN lang abwesend waren; --latest ZEIT spätestens dann
  --dry-run  vor einer Aktivierung: ausgeben, was sie täte, und nichts tun
  --cancel   deaktivieren, nach den Deaktivierungsregeln; ein Passwort wird im Terminal
             abgefragt
  --snooze   den Zeitpunkt um MINUTEN aufschieben, oder um die Minuten der Einstellungen
  --status   activated, moment, type, forced, seconds_left, saves_work (ob die
             Sitzungsverwaltung der Arbeitsumgebung Programme zuvor speichern lässt), policy,
             snoozes, trigger und waiting_for als Zeilen key=value ausgeben
ZEIT ist HH:MM[:SS] (heute), JJJJ-MM-TT HH:MM[:SS] (ein Argument oder zwei) oder +MINUTEN
(echte Minuten ab jetzt).

Rückgabewerte eines Befehls: 0 erledigt (--status: aktiviert), 1 keine Antwort oder ein
anderer Fehler, 2 falscher Aufruf, 3 nicht aktiviert, 4 bereits aktiviert, 5 der Zeitpunkt
ist vorbei, 6 Deaktivieren nicht erlaubt, 7 falsches Passwort, 8 ein Passwort wird gebraucht
und die Standardeingabe ist kein Terminal, 9 von der Richtlinie des Administrators festgelegt,
10 auf diesem Rechner nicht verfügbar, 11 jetzt kein Aufschub erlaubt, 12 kein solches
Programm läuft oder keine Quelle für die Abwesenheit.

Die Einstellungen liegen in $XDG_CONFIG_HOME/Morvane/HaltBox/registry.sqlite; die
Umgebungsvariable HALTBOX_REGISTRY nennt eine andere Datei. haltbox-reg liest, schreibt,
exportiert und importiert sie.
</translation>
    </message>
</context>
<context>
    <name>haltbox::RegFile</name>
    <message>
        <source>not a registry file: the first line must be &quot;%1&quot;</source>
        <translation>keine Registrierungsdatei: Die erste Zeile muss &quot;%1&quot; lauten</translation>
    </message>
    <message>
        <source>expected a [key] or a &quot;name&quot;=value line</source>
        <translation>erwartet wird eine Zeile [Schlüssel] oder &quot;Name&quot;=Wert</translation>
    </message>
    <message>
        <source>line %1: %2</source>
        <translation>Zeile %1: %2</translation>
    </message>
    <message>
        <source>the text holds half of a UTF-16 character</source>
        <translation>der Text enthält ein halbes UTF-16-Zeichen</translation>
    </message>
    <message>
        <source>the file ends inside a UTF-16 character</source>
        <translation>die Datei endet mitten in einem UTF-16-Zeichen</translation>
    </message>
    <message>
        <source>the text is neither UTF-8 nor UTF-16 with a byte order mark</source>
        <translation>der Text ist weder UTF-8 noch UTF-16 mit Byte-Order-Mark</translation>
    </message>
    <message>
        <source>a key line must be [key] or [-key]</source>
        <translation>eine Schlüsselzeile muss [Schlüssel] oder [-Schlüssel] lauten</translation>
    </message>
    <message>
        <source>the key %1 is not under %2</source>
        <translation>der Schlüssel %1 liegt nicht unter %2</translation>
    </message>
    <message>
        <source>the key name %1 has an empty part</source>
        <translation>der Schlüsselname %1 hat einen leeren Teil</translation>
    </message>
    <message>
        <source>%1 itself cannot be deleted</source>
        <translation>%1 selbst kann nicht gelöscht werden</translation>
    </message>
    <message>
        <source>only \\ and \&quot; may follow a backslash in a quoted text</source>
        <translation>in einem Text in Anführungszeichen dürfen auf einen Backslash nur \\ und \&quot; folgen</translation>
    </message>
    <message>
        <source>a quoted text is not closed</source>
        <translation>ein Text in Anführungszeichen ist nicht geschlossen</translation>
    </message>
    <message>
        <source>a value comes before the first [key]</source>
        <translation>ein Wert steht vor dem ersten [Schlüssel]</translation>
    </message>
    <message>
        <source>a value under a key that is being deleted</source>
        <translation>ein Wert unter einem Schlüssel, der gelöscht wird</translation>
    </message>
    <message>
        <source>expected = after the value name</source>
        <translation>erwartet wird = nach dem Wertnamen</translation>
    </message>
    <message>
        <source>unexpected text after the quoted value</source>
        <translation>unerwarteter Text nach dem Wert in Anführungszeichen</translation>
    </message>
    <message>
        <source>dword: must be followed by 1 to 8 hex digits</source>
        <translation>auf dword: müssen 1 bis 8 Hexadezimalziffern folgen</translation>
    </message>
    <message>
        <source>unknown value data (expected &quot;text&quot;, dword:, hex: or -)</source>
        <translation>unbekannte Wertdaten (erwartet werden &quot;Text&quot;, dword:, hex: oder -)</translation>
    </message>
    <message>
        <source>hex( must be followed by a type of 1 to 8 hex digits and )</source>
        <translation>auf hex( müssen ein Typ aus 1 bis 8 Hexadezimalziffern und ) folgen</translation>
    </message>
    <message>
        <source>expected : after hex</source>
        <translation>erwartet wird : nach hex</translation>
    </message>
    <message>
        <source>the value goes on past the end of the file</source>
        <translation>der Wert reicht über das Ende der Datei hinaus</translation>
    </message>
    <message>
        <source>hex data must be bytes of 1 or 2 hex digits between commas</source>
        <translation>Hex-Daten müssen Bytes aus 1 oder 2 Hexadezimalziffern zwischen Kommas sein</translation>
    </message>
    <message>
        <source>hex(1) data must be whole UTF-16 characters</source>
        <translation>hex(1)-Daten müssen aus ganzen UTF-16-Zeichen bestehen</translation>
    </message>
    <message>
        <source>hex(1) data is not valid UTF-16</source>
        <translation>hex(1)-Daten sind kein gültiges UTF-16</translation>
    </message>
    <message>
        <source>hex(1) data is not valid UTF-8</source>
        <translation>hex(1)-Daten sind kein gültiges UTF-8</translation>
    </message>
    <message>
        <source>the key name %1 holds a line break</source>
        <translation>der Schlüsselname %1 enthält einen Zeilenumbruch</translation>
    </message>
    <message>
        <source>the value name %1 holds a line break</source>
        <translation>der Wertname %1 enthält einen Zeilenumbruch</translation>
    </message>
    <message>
        <source>the value %1 of %2 holds text that is not valid UTF-8</source>
        <translation>der Wert %1 von %2 enthält Text, der kein gültiges UTF-8 ist</translation>
    </message>
</context>
<context>
    <name>haltbox::RegTool</name>
    <message>
        <source>The operation completed successfully.</source>
        <translation>Der Vorgang wurde erfolgreich abgeschlossen.</translation>
    </message>
    <message>
        <source>Usage: haltbox-reg COMMAND ...
Reads and changes HaltBox&apos;s settings store, in the manner of reg.exe.

  query KEY [/v NAME]            show the values and subkeys of KEY, or one value
  add KEY /v NAME [/t TYPE] /d DATA [/f]
                                 set a value; /f overwrites an existing one
  delete KEY [/v NAME] [/f]      delete a key with its subkeys, or one value;
                                 /f deletes without asking
  export KEY FILE [/y]           write KEY and its subkeys to a registry file;
                                 /y overwrites an existing file
  import FILE                    apply a registry file, all of it or nothing
  schema                         print, as JSON, every setting&apos;s name, kind, valid
                                 values, default and the files that may hold it
  --help                         show this text

KEY is HKEY_CURRENT_USER\path or HKCU\path. NAME &quot;&quot; is the key&apos;s default value.
query and export also read the system&apos;s settings, read-only:
HKLM\Software\Morvane\HaltBox (the machine&apos;s defaults, machine.reg, from the
first folder of $XDG_CONFIG_DIRS (/etc/xdg) that holds Morvane/HaltBox/machine.reg) and
HKLM\Software\Policies\Morvane\HaltBox (the policies, policies.reg, from
/etc/xdg/Morvane/HaltBox alone, used only when root alone can change it);
add, delete and import refuse them (exit code 3).
TYPE is REG_SZ (the default), REG_DWORD (DATA decimal or 0x hex) or REG_BINARY
(DATA hex digits, two for each byte). Switches may be written /x or -x, in any case.
</source>
        <translation>Aufruf: haltbox-reg BEFEHL ...
Liest und ändert den Einstellungsspeicher von HaltBox, nach Art von reg.exe.

  query KEY [/v NAME]            zeigt die Werte und Unterschlüssel von KEY oder einen Wert
  add KEY /v NAME [/t TYPE] /d DATA [/f]
                                 setzt einen Wert; /f überschreibt einen vorhandenen
  delete KEY [/v NAME] [/f]      löscht einen Schlüssel mit seinen Unterschlüsseln oder einen
                                 Wert; /f löscht ohne Rückfrage
  export KEY FILE [/y]           schreibt KEY und seine Unterschlüssel in eine Registrierungsdatei;
                                 /y überschreibt eine vorhandene Datei
  import FILE                    wendet eine Registrierungsdatei an, ganz oder gar nicht
  schema                         gibt als JSON zu jeder Einstellung Name, Art, gültige Werte,
                                 Vorgabe und die Dateien aus, die sie enthalten dürfen
  --help                         zeigt diesen Text

KEY ist HKEY_CURRENT_USER\Pfad oder HKCU\Pfad. NAME &quot;&quot; ist der Standardwert des Schlüssels.
query und export lesen auch die Einstellungen des Systems, nur lesend:
HKLM\Software\Morvane\HaltBox (die Vorgaben des Rechners, machine.reg, aus dem
ersten Ordner von $XDG_CONFIG_DIRS (/etc/xdg), der Morvane/HaltBox/machine.reg enthält) und
HKLM\Software\Policies\Morvane\HaltBox (die Richtlinien, policies.reg, allein aus
/etc/xdg/Morvane/HaltBox, nur verwendet, wenn allein root sie ändern kann);
add, delete und import lehnen sie ab (Exit-Code 3).
TYPE ist REG_SZ (die Vorgabe), REG_DWORD (DATA dezimal oder hexadezimal mit 0x) oder REG_BINARY
(DATA Hexadezimalziffern, zwei je Byte). Schalter können als /x oder -x geschrieben werden, in
beliebiger Groß- und Kleinschreibung.
</translation>
    </message>
    <message>
        <source>the key or value does not exist</source>
        <translation>der Schlüssel oder Wert ist nicht vorhanden</translation>
    </message>
    <message>
        <source>access is denied</source>
        <translation>der Zugriff wurde verweigert</translation>
    </message>
    <message>
        <source>only HKEY_CURRENT_USER is available</source>
        <translation>nur HKEY_CURRENT_USER ist verfügbar</translation>
    </message>
    <message>
        <source>the settings store stayed busy; try again</source>
        <translation>der Einstellungsspeicher blieb belegt; versuchen Sie es erneut</translation>
    </message>
    <message>
        <source>invalid parameter</source>
        <translation>ungültiger Parameter</translation>
    </message>
    <message>
        <source>invalid key name</source>
        <translation>ungültiger Schlüsselname</translation>
    </message>
    <message>
        <source>the settings store is damaged</source>
        <translation>der Einstellungsspeicher ist beschädigt</translation>
    </message>
    <message>
        <source>the settings store cannot be opened</source>
        <translation>der Einstellungsspeicher lässt sich nicht öffnen</translation>
    </message>
    <message>
        <source>the settings store cannot be read</source>
        <translation>der Einstellungsspeicher lässt sich nicht lesen</translation>
    </message>
    <message>
        <source>the settings store cannot be written</source>
        <translation>der Einstellungsspeicher lässt sich nicht schreiben</translation>
    </message>
    <message>
        <source>error %1</source>
        <translation>Fehler %1</translation>
    </message>
    <message>
        <source>%1 (see haltbox-reg --help)</source>
        <translation>%1 (siehe haltbox-reg --help)</translation>
    </message>
    <message>
        <source>%1 is read-only: the system&apos;s settings are the files machine.reg and policies.reg that an administrator writes; nothing was changed</source>
        <translation>%1 ist schreibgeschützt: die Einstellungen des Systems sind die Dateien machine.reg und policies.reg, die ein Administrator schreibt; nichts wurde geändert</translation>
    </message>
    <message>
        <source>%1 holds keys of HKEY_LOCAL_MACHINE, which is read-only: the system&apos;s settings are the files machine.reg and policies.reg that an administrator writes; nothing was changed</source>
        <translation>%1 enthält Schlüssel von HKEY_LOCAL_MACHINE, das schreibgeschützt ist: die Einstellungen des Systems sind die Dateien machine.reg und policies.reg, die ein Administrator schreibt; nichts wurde geändert</translation>
    </message>
    <message>
        <source>%1 is given twice</source>
        <translation>%1 ist zweimal angegeben</translation>
    </message>
    <message>
        <source>%1 needs a value</source>
        <translation>%1 braucht einen Wert</translation>
    </message>
    <message>
        <source>unknown switch %1</source>
        <translation>unbekannter Schalter %1</translation>
    </message>
    <message>
        <source>unknown command %1</source>
        <translation>unbekannter Befehl %1</translation>
    </message>
    <message>
        <source>/%1 does not belong to %2</source>
        <translation>/%1 gehört nicht zu %2</translation>
    </message>
    <message>
        <source>the command is: haltbox-reg %1</source>
        <translation>der Befehl lautet: haltbox-reg %1</translation>
    </message>
    <message>
        <source>only HKEY_CURRENT_USER and HKEY_LOCAL_MACHINE are available, not %1</source>
        <translation>nur HKEY_CURRENT_USER und HKEY_LOCAL_MACHINE sind verfügbar, nicht %1</translation>
    </message>
    <message>
        <source>invalid key name %1: it must begin with HKEY_CURRENT_USER or HKCU, HKEY_LOCAL_MACHINE or HKLM</source>
        <translation>ungültiger Schlüsselname %1: er muss mit HKEY_CURRENT_USER oder HKCU, HKEY_LOCAL_MACHINE oder HKLM beginnen</translation>
    </message>
    <message>
        <source>invalid key name %1: it has an empty part</source>
        <translation>ungültiger Schlüsselname %1: er hat einen leeren Teil</translation>
    </message>
    <message>
        <source>the key %1 does not exist (HKEY_LOCAL_MACHINE holds only Software\Morvane\HaltBox and Software\Policies\Morvane\HaltBox)</source>
        <translation>der Schlüssel %1 ist nicht vorhanden (HKEY_LOCAL_MACHINE enthält nur Software\Morvane\HaltBox und Software\Policies\Morvane\HaltBox)</translation>
    </message>
    <message>
        <source>the key %1 does not exist: no system file %2 is there</source>
        <translation>der Schlüssel %1 ist nicht vorhanden: es gibt keine Systemdatei %2</translation>
    </message>
    <message>
        <source>cannot read %1: %2</source>
        <translation>%1 lässt sich nicht lesen: %2</translation>
    </message>
    <message>
        <source>the value %1 does not exist in %2</source>
        <translation>der Wert %1 ist in %2 nicht vorhanden</translation>
    </message>
    <message>
        <source>the key %1 does not exist</source>
        <translation>der Schlüssel %1 ist nicht vorhanden</translation>
    </message>
    <message>
        <source>invalid REG_DWORD data %1: give a number from 0 to 4294967295, in decimal or as 0x hex</source>
        <translation>ungültige REG_DWORD-Daten %1: geben Sie eine Zahl von 0 bis 4294967295 an, dezimal oder hexadezimal mit 0x</translation>
    </message>
    <message>
        <source>invalid REG_BINARY data %1: give hex digits, two for each byte</source>
        <translation>ungültige REG_BINARY-Daten %1: geben Sie Hexadezimalziffern an, zwei je Byte</translation>
    </message>
    <message>
        <source>unknown type %1: use REG_SZ, REG_DWORD or REG_BINARY</source>
        <translation>unbekannter Typ %1: verwenden Sie REG_SZ, REG_DWORD oder REG_BINARY</translation>
    </message>
    <message>
        <source>the value %1 already exists in %2; add /f to overwrite it</source>
        <translation>der Wert %1 ist in %2 bereits vorhanden; geben Sie /f an, um ihn zu überschreiben</translation>
    </message>
    <message>
        <source>%1 is set by your administrator&apos;s policy; the value written here has no effect while the policy holds</source>
        <translation>%1 ist durch eine Richtlinie Ihres Administrators festgelegt; der hier geschriebene Wert bleibt wirkungslos, solange die Richtlinie gilt</translation>
    </message>
    <message>
        <source>%1 (Yes/No) </source>
        <extracomment>A question that asks for &quot;yes&quot; or &quot;y&quot; (or the translated &quot;yes&quot; or its first letter).</extracomment>
        <translation>%1 (Ja/Nein) </translation>
    </message>
    <message>
        <source>yes</source>
        <extracomment>The answer to a question that confirms it; its first letter does too, as do &quot;yes&quot; and &quot;y&quot;.</extracomment>
        <translation>ja</translation>
    </message>
    <message>
        <source>HKEY_CURRENT_USER itself cannot be deleted</source>
        <translation>HKEY_CURRENT_USER selbst lässt sich nicht löschen</translation>
    </message>
    <message>
        <source>Delete the value %1 of %2?</source>
        <translation>Den Wert %1 von %2 löschen?</translation>
    </message>
    <message>
        <source>Delete the key %1 and all its subkeys?</source>
        <translation>Den Schlüssel %1 mit allen Unterschlüsseln löschen?</translation>
    </message>
    <message>
        <source>nothing was deleted</source>
        <translation>nichts wurde gelöscht</translation>
    </message>
    <message>
        <source>%1 already exists; add /y to overwrite it</source>
        <translation>%1 ist bereits vorhanden; geben Sie /y an, um die Datei zu überschreiben</translation>
    </message>
    <message>
        <source>%1 is not a regular file; an export writes only to a new file or over a regular file</source>
        <translation>%1 ist keine gewöhnliche Datei; ein Export schreibt nur in eine neue Datei oder über eine gewöhnliche Datei</translation>
    </message>
    <message>
        <source>cannot export: %1</source>
        <translation>Export nicht möglich: %1</translation>
    </message>
    <message>
        <source>cannot write %1: %2</source>
        <translation>%1 lässt sich nicht schreiben: %2</translation>
    </message>
    <message>
        <source>%1 is too large for a registry file</source>
        <translation>%1 ist für eine Registrierungsdatei zu groß</translation>
    </message>
    <message>
        <source>no command given</source>
        <translation>kein Befehl angegeben</translation>
    </message>
    <message>
        <source>argument %1 is not valid UTF-8; nothing was done</source>
        <translation>Argument %1 ist kein gültiges UTF-8; es wurde nichts ausgeführt</translation>
    </message>
</context>
<context>
    <name>haltbox::SessionCommands</name>
    <message>
        <source>HaltBox is not running in this session; Automatic Termination is not activated.</source>
        <translation>HaltBox läuft in dieser Sitzung nicht; die automatische Beendigung ist nicht aktiviert.</translation>
    </message>
    <message>
        <source>Automatic Termination is not activated.</source>
        <translation>Die automatische Beendigung ist nicht aktiviert.</translation>
    </message>
    <message>
        <source>The moment and the type of Automatic Termination are set by your administrator.</source>
        <translation>Zeitpunkt und Art der automatischen Beendigung legt Ihr Administrator fest.</translation>
    </message>
    <message>
        <source>not a type and a moment of HaltBox</source>
        <translation>keine Art und kein Zeitpunkt von HaltBox</translation>
    </message>
    <message>
        <source>Automatic Termination is already activated.</source>
        <translation>Die automatische Beendigung ist bereits aktiviert.</translation>
    </message>
    <message>
        <source>HaltBox is ending the session already.</source>
        <translation>HaltBox beendet die Sitzung bereits.</translation>
    </message>
    <message>
        <source>You cannot deactivate Automatic Termination.</source>
        <translation>Sie können die automatische Beendigung nicht deaktivieren.</translation>
    </message>
    <message>
        <source>You can deactivate Automatic Termination with a valid password.</source>
        <translation>Mit einem gültigen Passwort können Sie die automatische Beendigung deaktivieren.</translation>
    </message>
    <message>
        <source>HaltBox did not answer: %1</source>
        <translation>HaltBox hat nicht geantwortet: %1</translation>
    </message>
    <message>
        <source>The program that holds the session is not this user&apos;s.</source>
        <translation>Das Programm, das die Sitzung hält, gehört nicht diesem Benutzer.</translation>
    </message>
    <message>
        <source>Deactivation password: </source>
        <translation>Passwort zum Deaktivieren: </translation>
    </message>
    <message>
        <source>A password is needed to deactivate Automatic Termination, and standard input is not a terminal.</source>
        <translation>Zum Deaktivieren der automatischen Beendigung wird ein Passwort gebraucht, und die Standardeingabe ist kein Terminal.</translation>
    </message>
    <message>
        <source>Automatic Termination deactivated.</source>
        <translation>Automatische Beendigung deaktiviert.</translation>
    </message>
    <message>
        <source>HaltBox could not be started in this session.</source>
        <translation>HaltBox konnte in dieser Sitzung nicht gestartet werden.</translation>
    </message>
    <message>
        <source>HaltBox did not answer in time; nothing was done.</source>
        <translation>HaltBox hat nicht rechtzeitig geantwortet; es wurde nichts ausgeführt.</translation>
    </message>
    <message>
        <source>The session bus cannot be reached, so no HaltBox of this session can be asked; nothing was done.</source>
        <translation>Der Sitzungsbus ist nicht erreichbar, daher kann kein HaltBox dieser Sitzung gefragt werden; es wurde nichts ausgeführt.</translation>
    </message>
    <message>
        <source>HaltBox cannot be started here: no display is named (neither DISPLAY nor WAYLAND_DISPLAY is set); nothing was done.</source>
        <translation>HaltBox kann hier nicht gestartet werden: keine Anzeige ist genannt (weder DISPLAY noch WAYLAND_DISPLAY ist gesetzt); es wurde nichts ausgeführt.</translation>
    </message>
    <message>
        <source>HaltBox cannot be started here: the display cannot be opened (%1); nothing was done.</source>
        <translation>HaltBox kann hier nicht gestartet werden: die Anzeige lässt sich nicht öffnen (%1); es wurde nichts ausgeführt.</translation>
    </message>
    <message>
        <source>Automatic Termination has no moment yet to put off.</source>
        <translation>Die automatische Beendigung hat noch keinen Zeitpunkt, der verschoben werden könnte.</translation>
    </message>
    <message>
        <source>Automatic Termination may not be snoozed.</source>
        <translation>Die automatische Beendigung darf nicht verschoben werden.</translation>
    </message>
    <message>
        <source>Every snooze allowed has been taken.</source>
        <translation>Alle erlaubten Verschiebungen sind bereits genutzt.</translation>
    </message>
    <message>
        <source>Your administrator does not allow Automatic Termination to be put off any further.</source>
        <translation>Ihr Administrator erlaubt nicht, die automatische Beendigung weiter zu verschieben.</translation>
    </message>
    <message>
        <source>not a number of minutes from 1 to 120</source>
        <translation>keine Minutenzahl von 1 bis 120</translation>
    </message>
    <message>
        <source>The session is already ending.</source>
        <translation>Die Sitzung wird bereits beendet.</translation>
    </message>
    <message>
        <source>Automatic Termination activated: %1.</source>
        <translation>Automatische Beendigung aktiviert: %1.</translation>
    </message>
    <message>
        <source>%1 is not available on this machine.</source>
        <translation>%1 ist auf diesem Rechner nicht verfügbar.</translation>
    </message>
    <message>
        <source>Automatic Termination put off: now at %1.</source>
        <translation>Automatische Beendigung aufgeschoben: jetzt um %1.</translation>
    </message>
    <message>
        <source>Automatic Termination activated: %1, waiting for %2.</source>
        <translation>Automatische Beendigung aktiviert: %1, wartet auf %2.</translation>
    </message>
</context>
<context>
    <name>haltbox::SessionEndWatch</name>
    <message>
        <source>The shutdown was cancelled, probably by a program with unsaved work</source>
        <translation>Das Herunterfahren wurde abgebrochen, vermutlich von einem Programm mit ungespeicherten Daten</translation>
    </message>
    <message>
        <source>The reboot was cancelled, probably by a program with unsaved work</source>
        <translation>Der Neustart wurde abgebrochen, vermutlich von einem Programm mit ungespeicherten Daten</translation>
    </message>
    <message>
        <source>The log off was cancelled, probably by a program with unsaved work</source>
        <translation>Die Abmeldung wurde abgebrochen, vermutlich von einem Programm mit ungespeicherten Daten</translation>
    </message>
</context>
<context>
    <name>haltbox::SessionIdleMonitor</name>
    <message>
        <source>The idle time of the session is still being looked for.</source>
        <translation>Die Leerlaufzeit der Sitzung wird noch ermittelt.</translation>
    </message>
    <message>
        <source>This Wayland session tells no program how long the user has been idle.</source>
        <translation>Diese Wayland-Sitzung teilt keinem Programm mit, wie lange der Benutzer untätig war.</translation>
    </message>
    <message>
        <source>This session tells no program how long the user has been idle.</source>
        <translation>Diese Sitzung teilt keinem Programm mit, wie lange der Benutzer untätig war.</translation>
    </message>
</context>
<context>
    <name>haltbox::SettingsDialog</name>
    <message>
        <source>Settings</source>
        <translation>Einstellungen</translation>
    </message>
    <message>
        <source>Displays current date and time</source>
        <translation>Zeigt das aktuelle Datum und die Uhrzeit an</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>HaltBox Automatic Termination Settings</source>
        <translation>HaltBox – Einstellungen der automatischen Beendigung</translation>
    </message>
    <message>
        <source>Advanced Settings</source>
        <translation>Erweiterte Einstellungen</translation>
    </message>
    <message>
        <source>HaltBox could not save the settings: %1 (%2). Nothing has been closed; you may try again or cancel.</source>
        <translation>HaltBox konnte die Einstellungen nicht speichern: %1 (%2). Es wurde nichts geschlossen; Sie können es erneut versuchen oder abbrechen.</translation>
    </message>
    <message>
        <source>the start-up entry could not be changed</source>
        <translation>der Autostart-Eintrag konnte nicht geändert werden</translation>
    </message>
    <message>
        <source>writing the settings to %1 failed</source>
        <translation>das Schreiben der Einstellungen nach %1 ist fehlgeschlagen</translation>
    </message>
    <message>
        <source>Are you sure you wish to save changes?</source>
        <translation>Möchten Sie die Änderungen wirklich speichern?</translation>
    </message>
    <message>
        <source>Set by your administrator.</source>
        <translation>Von Ihrem Administrator festgelegt.</translation>
    </message>
    <message>
        <source>Pages</source>
        <translation>Seiten</translation>
    </message>
    <message>
        <source>Set by your administrator (group %1).</source>
        <translation>Von Ihrem Administrator festgelegt (Gruppe %1).</translation>
    </message>
</context>
<context>
    <name>haltbox::SettingsLoad</name>
    <message>
        <source>the settings store</source>
        <translation>der Einstellungsspeicher</translation>
    </message>
    <message>
        <source>HaltBox could not read its settings from %1: %2.</source>
        <translation>HaltBox konnte seine Einstellungen nicht aus %1 lesen: %2.</translation>
    </message>
    <message>
        <source>The default settings are shown, and Automatic Termination was not activated at start-up.</source>
        <translation>Es werden die Standardeinstellungen angezeigt, und die automatische Beendigung wurde beim Start nicht aktiviert.</translation>
    </message>
    <message>
        <source>The default settings are shown.</source>
        <translation>Es werden die Standardeinstellungen angezeigt.</translation>
    </message>
    <message>
        <source>The damaged file is kept: the next time settings are saved it is renamed to %1 beside it, and a fresh store is started.</source>
        <translation>Die beschädigte Datei bleibt erhalten: Beim nächsten Speichern der Einstellungen wird sie daneben in %1 umbenannt, und ein neuer Speicher wird angelegt.</translation>
    </message>
    <message>
        <source>The file is left as it is.</source>
        <translation>Die Datei bleibt unverändert.</translation>
    </message>
</context>
<context>
    <name>haltbox::SettingsPage</name>
    <message>
        <source>Welcome to HaltBox&apos;s Automatic Termination Settings dialog. Here you will be able to set a multitude of options regarding HaltBox&apos;s behaviour when Automatic Termination is enabled, and what happens after Termination.</source>
        <translation>Willkommen bei den Einstellungen der automatischen Beendigung von HaltBox. Hier legen Sie zahlreiche Optionen dafür fest, wie sich HaltBox bei aktivierter automatischer Beendigung verhält und was bei der Beendigung geschieht.</translation>
    </message>
    <message>
        <source>Welcome to HaltBox&apos;s Advanced Settings dialog. Here you will be able to set a multitude of advanced options regarding HaltBox&apos;s behaviour, and set Automatic Termination to be activated when Windows starts.</source>
        <translation>Willkommen bei den erweiterten Einstellungen von HaltBox. Hier legen Sie zahlreiche erweiterte Optionen für das Verhalten von HaltBox fest und können die automatische Beendigung beim Start der Sitzung aktivieren lassen.</translation>
    </message>
    <message>
        <source>Navigate through the various option screens by using the list at left. Hover the mouse cursor over the item in question to view a short description, and click on an item to view the option screen.</source>
        <translation>Wechseln Sie mit der Liste links zwischen den Seiten. Zeigen Sie mit der Maus auf einen Eintrag, um eine kurze Beschreibung zu sehen, und klicken Sie darauf, um seine Seite zu öffnen.</translation>
    </message>
    <message>
        <source>Once you are done making changes, click &apos;OK&apos; below to save changes and exit this dialog. Alternatively, click &apos;Cancel&apos; to discard all changes and close this dialog.</source>
        <translation>Wenn Sie fertig sind, klicken Sie unten auf „OK“, um die Änderungen zu speichern und dieses Fenster zu schließen. Mit „Abbrechen“ verwerfen Sie alle Änderungen und schließen das Fenster.</translation>
    </message>
    <message>
        <source>Display &amp;Countdown</source>
        <translation>&amp;Countdown anzeigen</translation>
    </message>
    <message>
        <source>Display a countdown timer (toggle)</source>
        <translation>Einen Countdown anzeigen (ein/aus)</translation>
    </message>
    <message>
        <source>The Countdown feature can display the remaining time before Termination. If you want to display the countdown timer, the check the &apos;Display Countdown&apos; checkbox. If you do not want to see the timer, then uncheck the checkbox.</source>
        <translation>Der Countdown zeigt die bis zur Beendigung verbleibende Zeit an. Wenn Sie ihn sehen möchten, aktivieren Sie „Countdown anzeigen“. Wenn nicht, deaktivieren Sie das Kontrollkästchen.</translation>
    </message>
    <message>
        <source>Enable &amp;Double Click Termination</source>
        <translation>Beendigung per &amp;Doppelklick einschalten</translation>
    </message>
    <message>
        <source>Enable Double Click Termination (toggle)</source>
        <translation>Beendigung per Doppelklick einschalten (ein/aus)</translation>
    </message>
    <message>
        <source>Double Click Termination (DCT) allows you to Terminate Windows with a quick double-click on HaltBox&apos;s system tray icon.</source>
        <translation>Mit der Beendigung per Doppelklick beenden Sie die Sitzung durch einen schnellen Doppelklick auf das Symbol von HaltBox im Infobereich.</translation>
    </message>
    <message>
        <source>The method of Termination will depend on what you set for the Termination Type.</source>
        <translation>Wie beendet wird, hängt von der eingestellten Art der Beendigung ab.</translation>
    </message>
    <message>
        <source>Password pro&amp;tect deactivation</source>
        <translation>Deaktivierung mit Passwort &amp;schützen</translation>
    </message>
    <message>
        <source>Password protect the deactivation of Automatic Termination (toggle)</source>
        <translation>Die Deaktivierung der automatischen Beendigung mit einem Passwort schützen (ein/aus)</translation>
    </message>
    <message>
        <source>&amp;Password:</source>
        <translation>&amp;Passwort:</translation>
    </message>
    <message>
        <source>Enter a password</source>
        <translation>Geben Sie ein Passwort ein</translation>
    </message>
    <message>
        <source>&amp;Mask Password</source>
        <translation>&amp;Verbergen</translation>
    </message>
    <message>
        <source>Hide the password behind asterixes (*) (toggle)</source>
        <translation>Das Passwort hinter Sternchen (*) verbergen (ein/aus)</translation>
    </message>
    <message>
        <source>Reminder &amp;Question:</source>
        <translation>Erinnerungs&amp;frage:</translation>
    </message>
    <message>
        <source>Question that will be presented in case the password is forgotten</source>
        <translation>Frage, die gestellt wird, wenn das Passwort vergessen wurde</translation>
    </message>
    <message>
        <source>Reminder &amp;Answer:</source>
        <translation>&amp;Antwort:</translation>
    </message>
    <message>
        <source>Answer for the above question</source>
        <translation>Antwort auf die obige Frage</translation>
    </message>
    <message>
        <source>If you elected to allow the deactivation of Automatic Termination, then you can lock the deactivation with a password so that only users who know the password can deactivate Automatic Termination.</source>
        <translation>Wenn Sie die Deaktivierung der automatischen Beendigung erlaubt haben, können Sie sie mit einem Passwort sperren, sodass nur Benutzer, die das Passwort kennen, die automatische Beendigung deaktivieren können.</translation>
    </message>
    <message>
        <source>Use Reminders just in case you forget the password.</source>
        <translation>Die Erinnerungsfrage hilft, falls Sie das Passwort vergessen.</translation>
    </message>
    <message>
        <source>&amp;Allow users to deactivate Automatic Termination</source>
        <translation>Benutzern das &amp;Deaktivieren der automatischen Beendigung erlauben</translation>
    </message>
    <message>
        <source>Allow the deactivation of Automatic Termination (toggle)</source>
        <translation>Die Deaktivierung der automatischen Beendigung erlauben (ein/aus)</translation>
    </message>
    <message>
        <source>Checking this option will allow users (including yourself) to deactivate Automatic Termination once it has been activated.</source>
        <translation>Ist diese Option aktiviert, können Benutzer (auch Sie selbst) die automatische Beendigung deaktivieren, nachdem sie aktiviert wurde.</translation>
    </message>
    <message>
        <source>If you uncheck this option, you and other users will not be able to stop the Termination sequence once Automatic Termination is activated.</source>
        <translation>Ist diese Option deaktiviert, können weder Sie noch andere Benutzer die Beendigung aufhalten, sobald die automatische Beendigung aktiviert ist.</translation>
    </message>
    <message>
        <source>It is recommended that you allow the deactivation of Automatic Termination.</source>
        <translation>Es wird empfohlen, die Deaktivierung der automatischen Beendigung zu erlauben.</translation>
    </message>
    <message>
        <source>Perform disk &amp;ejection when Terminating</source>
        <translation>Beim Beenden Datenträger &amp;auswerfen</translation>
    </message>
    <message>
        <source>Eject the selected disks when Terminating (toggle)</source>
        <translation>Die ausgewählten Datenträger beim Beenden auswerfen (ein/aus)</translation>
    </message>
    <message>
        <source>List of ejectable drives</source>
        <translation>Liste der Laufwerke mit Auswurf</translation>
    </message>
    <message>
        <source>Disk Ejection allows HaltBox to attempt to eject removable disks from their drives before HaltBox Terminates Windows.</source>
        <translation>Mit dem Auswerfen versucht HaltBox, Wechseldatenträger aus ihren Laufwerken auszuwerfen, bevor es die Sitzung beendet.</translation>
    </message>
    <message>
        <source>Put a check next to the drive(s) you want ejected before HaltBox Terminates Windows.</source>
        <translation>Setzen Sie ein Häkchen bei jedem Laufwerk, das ausgeworfen werden soll, bevor HaltBox die Sitzung beendet.</translation>
    </message>
    <message>
        <source>This drive is not attached now; it stays chosen.</source>
        <translation>Dieses Laufwerk ist zurzeit nicht angeschlossen; es bleibt ausgewählt.</translation>
    </message>
    <message>
        <source>The drives cannot be listed now: the drive service did not answer. Letters kept above stay chosen.</source>
        <translation>Die Laufwerke können zurzeit nicht aufgelistet werden: Der Laufwerksdienst hat nicht geantwortet. Die oben aufgeführten Buchstaben bleiben ausgewählt.</translation>
    </message>
    <message>
        <source>&amp;Clear selected folders when Terminating</source>
        <translation>Ausgewählte Ordner beim Beenden &amp;leeren</translation>
    </message>
    <message>
        <source>Clear folders when Terminating (toggle)</source>
        <translation>Ordner beim Beenden leeren (ein/aus)</translation>
    </message>
    <message>
        <source>&amp;Folder:</source>
        <translation>&amp;Ordner:</translation>
    </message>
    <message>
        <source>Folder name</source>
        <translation>Ordnername</translation>
    </message>
    <message>
        <source>&amp;Add</source>
        <translation>&amp;Hinzufügen</translation>
    </message>
    <message>
        <source>Add the selected folder to the list</source>
        <translation>Den gewählten Ordner zur Liste hinzufügen</translation>
    </message>
    <message>
        <source>&amp;Remove</source>
        <translation>&amp;Entfernen</translation>
    </message>
    <message>
        <source>Remove the selected folder from the list</source>
        <translation>Den ausgewählten Ordner aus der Liste entfernen</translation>
    </message>
    <message>
        <source>&amp;Browse...</source>
        <translation>&amp;Durchsuchen …</translation>
    </message>
    <message>
        <source>Browse for a folder</source>
        <translation>Einen Ordner suchen</translation>
    </message>
    <message>
        <source>List of folders to be emptied at Termination</source>
        <translation>Liste der Ordner, die bei der Beendigung geleert werden</translation>
    </message>
    <message>
        <source>HaltBox can clear selected folders when Terminating Windows. Add or remove paths to folders above, or click &apos;Browse...&apos; to select a folder from the Browse Folder dialog.</source>
        <translation>HaltBox kann beim Beenden der Sitzung ausgewählte Ordner leeren. Fügen Sie oben Ordnerpfade hinzu oder entfernen Sie sie, oder klicken Sie auf „Durchsuchen …“, um einen Ordner im Auswahlfenster zu wählen.</translation>
    </message>
    <message>
        <source>&amp;Use Name</source>
        <translation>Namen &amp;verwenden</translation>
    </message>
    <message>
        <source>Display a Name (toggle)</source>
        <translation>Einen Namen anzeigen (ein/aus)</translation>
    </message>
    <message>
        <source>&amp;Name:</source>
        <translation>&amp;Name:</translation>
    </message>
    <message>
        <source>Enter a name</source>
        <translation>Geben Sie einen Namen ein</translation>
    </message>
    <message>
        <source>Want to be famous? Then enter your name above!</source>
        <translation>Sie möchten berühmt werden? Dann geben Sie oben Ihren Namen ein!</translation>
    </message>
    <message>
        <source>Just joking. HaltBox can display a name so that users can see who activated Automatic Termination. Enter that name above.</source>
        <translation>Nur ein Scherz. HaltBox kann einen Namen anzeigen, damit Benutzer sehen, wer die automatische Beendigung aktiviert hat. Geben Sie diesen Namen oben ein.</translation>
    </message>
    <message>
        <source>Use &amp;Date</source>
        <translation>&amp;Datum verwenden</translation>
    </message>
    <message>
        <source>Use a Date for Termination</source>
        <translation>Ein Datum für die Beendigung verwenden</translation>
    </message>
    <message>
        <source>Use &amp;Weekday</source>
        <translation>&amp;Wochentag verwenden</translation>
    </message>
    <message>
        <source>Use a Weekday for Termination</source>
        <translation>Einen Wochentag für die Beendigung verwenden</translation>
    </message>
    <message>
        <source>Da&amp;te</source>
        <translation>Dat&amp;um</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>Datum</translation>
    </message>
    <message>
        <source>Month</source>
        <translation>Monat</translation>
    </message>
    <message>
        <source>Day</source>
        <translation>Tag</translation>
    </message>
    <message>
        <source>Year</source>
        <translation>Jahr</translation>
    </message>
    <message>
        <source>Wee&amp;kday</source>
        <translation>Wochenta&amp;g</translation>
    </message>
    <message>
        <source>Weekday</source>
        <translation>Wochentag</translation>
    </message>
    <message>
        <source>Select the date when you want HaltBox to Terminate Windows. Either enter a Date, or select a Weekday.</source>
        <translation>An welchem Tag soll HaltBox die Sitzung beenden? Geben Sie ein Datum ein oder wählen Sie einen Wochentag.</translation>
    </message>
    <message>
        <source>On the same day</source>
        <translation>Am selben Tag</translation>
    </message>
    <message>
        <source>Hour</source>
        <translation>Stunde</translation>
    </message>
    <message>
        <source>Minute</source>
        <translation>Minute</translation>
    </message>
    <message>
        <source>Second</source>
        <translation>Sekunde</translation>
    </message>
    <message>
        <source>When would you like HaltBox to Terminate Windows? Enter the time above, in HH:MM:SS 24 hour format.</source>
        <translation>Wann soll HaltBox die Sitzung beenden? Geben Sie die Uhrzeit oben im 24-Stunden-Format HH:MM:SS ein.</translation>
    </message>
    <message>
        <source>For example, to Terminate Windows at 11:37 pm, enter 23:37:00.</source>
        <translation>Um die Sitzung zum Beispiel um 23:37 Uhr zu beenden, geben Sie 23:37:00 ein.</translation>
    </message>
    <message>
        <source>Use &amp;exact time</source>
        <translation>&amp;Genaue Uhrzeit verwenden</translation>
    </message>
    <message>
        <source>Tell HaltBox to Terminate Windows at an exact time</source>
        <translation>HaltBox die Sitzung zu einer genauen Uhrzeit beenden lassen</translation>
    </message>
    <message>
        <source>Use time &amp;after</source>
        <translation>Zeit &amp;nach dem Start verwenden</translation>
    </message>
    <message>
        <source>Tell HaltBox to Terminate Windows after however many minutes</source>
        <translation>HaltBox die Sitzung nach einer Anzahl Minuten beenden lassen</translation>
    </message>
    <message>
        <source>Exact Time</source>
        <translation>Genaue Uhrzeit</translation>
    </message>
    <message>
        <source>Terminate Windows a&amp;t:</source>
        <translation>Sitzung beenden &amp;um:</translation>
    </message>
    <message>
        <source>Time After</source>
        <translation>Zeit nach dem Start</translation>
    </message>
    <message>
        <source>When would you like HaltBox to Terminate Windows? To Terminate Windows at a specific time, enter the exact time in HH:MM:SS format. To Terminate Windows a set number of minutes after it starts, enter the value (in minutes) in the Time After slot.</source>
        <translation>Wann soll HaltBox die Sitzung beenden? Um sie zu einer bestimmten Uhrzeit zu beenden, geben Sie die genaue Uhrzeit im Format HH:MM:SS ein. Um sie eine bestimmte Anzahl Minuten nach ihrem Start zu beenden, geben Sie die Minuten im Feld „Zeit nach dem Start“ ein.</translation>
    </message>
    <message>
        <source>&amp;Force Termination</source>
        <translation>Beendigung &amp;erzwingen</translation>
    </message>
    <message>
        <source>Force the Termination of Windows</source>
        <translation>Das Beenden der Sitzung erzwingen</translation>
    </message>
    <message>
        <source>&amp;Reboot machine</source>
        <translation>Rechner &amp;neu starten</translation>
    </message>
    <message>
        <source>Reboot the computer</source>
        <translation>Den Rechner neu starten</translation>
    </message>
    <message>
        <source>&amp;Log Off current User</source>
        <translation>Aktuellen Benutzer &amp;abmelden</translation>
    </message>
    <message>
        <source>Log Off the current user</source>
        <translation>Den aktuellen Benutzer abmelden</translation>
    </message>
    <message>
        <source>&amp;Shutdown machine</source>
        <translation>Rechner &amp;herunterfahren</translation>
    </message>
    <message>
        <source>Shut down the computer</source>
        <translation>Den Rechner herunterfahren</translation>
    </message>
    <message>
        <source>How do you want HaltBox to Terminate Windows? Check &apos;Force Termination&apos; if you want Termination to be forced - that is, applications are forcefully terminated. Note that you could lose any unsaved information in applications that are open when HaltBox forcefully Terminates Windows.</source>
        <translation>Wie soll HaltBox die Sitzung beenden? Aktivieren Sie „Beendigung erzwingen“, wenn die Beendigung erzwungen werden soll – laufende Anwendungen werden dann zwangsweise beendet. Beachten Sie, dass ungesicherte Daten in Anwendungen verloren gehen können, die noch geöffnet sind, wenn HaltBox die Sitzung zwangsweise beendet.</translation>
    </message>
    <message>
        <source>Select either Reboot, Log Off, or Shutdown. This is how HaltBox will Terminate Windows.</source>
        <translation>Wählen Sie Neu starten, Abmelden oder Herunterfahren. So beendet HaltBox die Sitzung.</translation>
    </message>
    <message>
        <source>Display &amp;warning message</source>
        <translation>&amp;Warnmeldung anzeigen</translation>
    </message>
    <message>
        <source>Display a warning message to warn of impending Termination (toggle)</source>
        <translation>Eine Warnmeldung anzeigen, die vor der bevorstehenden Beendigung warnt (ein/aus)</translation>
    </message>
    <message>
        <source>Number of minutes prior to Termination to display warning message</source>
        <translation>Wie viele Minuten vor der Beendigung die Warnmeldung erscheint</translation>
    </message>
    <message>
        <source>Custom &amp;Message:</source>
        <translation>&amp;Eigener Text:</translation>
    </message>
    <message>
        <source>Use a custom message (toggle)</source>
        <translation>Einen eigenen Text verwenden (ein/aus)</translation>
    </message>
    <message>
        <source>Custom message</source>
        <translation>Eigener Text</translation>
    </message>
    <message>
        <source>If you would like HaltBox to display a warning message prior to Termination to warn of the impending Termination, then check the Display checkbox. Set when the message should be displayed, and enter a custom message to display if you wish.</source>
        <translation>Wenn HaltBox vor der Beendigung mit einer Meldung darauf hinweisen soll, aktivieren Sie das Kontrollkästchen „Warnmeldung anzeigen“. Legen Sie fest, wann die Meldung erscheinen soll, und geben Sie auf Wunsch einen eigenen Text ein.</translation>
    </message>
    <message>
        <source>HaltBox can be told to activate Automatic Termination when Windows starts up.</source>
        <translation>HaltBox kann die automatische Beendigung beim Start der Sitzung aktivieren.</translation>
    </message>
    <message>
        <source>&amp;Start HaltBox when Windows starts up</source>
        <translation>HaltBox beim &amp;Start der Sitzung starten</translation>
    </message>
    <message>
        <source>Run HaltBox when Windows starts (toggle)</source>
        <translation>HaltBox beim Start der Sitzung ausführen (ein/aus)</translation>
    </message>
    <message>
        <source>Start the HaltBox I&amp;nterface</source>
        <translation>HaltBox-&amp;Oberfläche starten</translation>
    </message>
    <message>
        <source>When HaltBox starts with Windows, show the full interface</source>
        <translation>Startet HaltBox mit der Sitzung, die vollständige Oberfläche anzeigen</translation>
    </message>
    <message>
        <source>Start with system tray &amp;Icon only</source>
        <translation>Nur mit dem Symbol im &amp;Infobereich starten</translation>
    </message>
    <message>
        <source>&amp;Activate Automatic Termination when Windows starts</source>
        <translation>Automatische Beendigung beim Sitzungsstart &amp;aktivieren</translation>
    </message>
    <message>
        <source>Allow HaltBox to activate Automatic Termination when Windows starts</source>
        <translation>HaltBox die automatische Beendigung beim Start der Sitzung aktivieren lassen</translation>
    </message>
    <message>
        <source>&amp;Activation of Automatic Termination</source>
        <translation>&amp;Aktivieren der automatischen Beendigung</translation>
    </message>
    <message>
        <source>When Automatic Termination is manually activated from the HaltBox main interface</source>
        <translation>Wenn die automatische Beendigung im Hauptfenster von HaltBox von Hand aktiviert wird</translation>
    </message>
    <message>
        <source>&amp;Quitting of HaltBox</source>
        <translation>S&amp;chließen von HaltBox</translation>
    </message>
    <message>
        <source>When the user exits HaltBox</source>
        <translation>Wenn der Benutzer HaltBox schließt</translation>
    </message>
    <message>
        <source>HaltBox &amp;Now (manual Termination)</source>
        <translation>HaltBox &amp;jetzt (von Hand)</translation>
    </message>
    <message>
        <source>When the user manually reboots, shuts down, or logs off using HaltBox</source>
        <translation>Wenn der Benutzer mit HaltBox von Hand neu startet, herunterfährt oder sich abmeldet</translation>
    </message>
    <message>
        <source>&amp;Force HaltBox Now (forced manual Termination)</source>
        <translation>HaltBox jetzt &amp;erzwingen (von Hand)</translation>
    </message>
    <message>
        <source>When the user manually forcefully reboots, shuts down, or logs off using HaltBox</source>
        <translation>Wenn der Benutzer mit HaltBox von Hand zwangsweise neu startet, herunterfährt oder sich abmeldet</translation>
    </message>
    <message>
        <source>&amp;Changes to Automatic Termination Settings</source>
        <translation>Änderungen an den Ein&amp;stellungen</translation>
    </message>
    <message>
        <source>When user makes changes to Automatic Termination Settings</source>
        <translation>Wenn der Benutzer die Einstellungen der automatischen Beendigung ändert</translation>
    </message>
    <message>
        <source>Changes to Ad&amp;vanced Settings</source>
        <translation>Änderungen an den e&amp;rweiterten Einstellungen</translation>
    </message>
    <message>
        <source>When user makes changes to Advanced Settings</source>
        <translation>Wenn der Benutzer die erweiterten Einstellungen ändert</translation>
    </message>
    <message>
        <source>&amp;Double Click Termination</source>
        <translation>Beendigung per &amp;Doppelklick</translation>
    </message>
    <message>
        <source>HaltBox can display confirmation dialogs to confirm certain actions. Check the box corresponding to the action you want a confirmation dialog to be displayed for.</source>
        <translation>HaltBox kann bestimmte Aktionen erst nach einer Rückfrage ausführen. Aktivieren Sie das Kontrollkästchen jeder Aktion, vor der eine Rückfrage erscheinen soll.</translation>
    </message>
    <message>
        <source>Minutes after start-up</source>
        <translation>Minuten nach dem Start</translation>
    </message>
    <message>
        <source>Minutes before Termination</source>
        <translation>Minuten vor der Beendigung</translation>
    </message>
    <message>
        <source>Drives to eject</source>
        <translation>Auszuwerfende Laufwerke</translation>
    </message>
    <message>
        <source>Folders to clear</source>
        <translation>Zu leerende Ordner</translation>
    </message>
    <message>
        <source>This drive is fixed in the computer, and HaltBox never ejects it.</source>
        <translation>Dieses Laufwerk ist fest im Computer eingebaut, und HaltBox wirft es nie aus.</translation>
    </message>
    <message>
        <source>Without Force Termination, HaltBox asks %1, which lets applications save their work first.</source>
        <translation>Ohne „Beendigung erzwingen“ fragt HaltBox %1, die Anwendungen zuvor ihre Arbeit speichern lässt.</translation>
    </message>
    <message>
        <source>HaltBox knows no session manager of this desktop: even without Force Termination, applications are ended without being asked to save their work.</source>
        <translation>HaltBox kennt keine Sitzungsverwaltung dieser Arbeitsumgebung: Auch ohne „Beendigung erzwingen“ werden Anwendungen beendet, ohne dass sie ihre Arbeit speichern können.</translation>
    </message>
    <message>
        <source>Warn &amp;again at (minutes before):</source>
        <translation>Er&amp;neut warnen (Minuten vorher):</translation>
    </message>
    <message>
        <source>Later warnings</source>
        <translation>Spätere Warnungen</translation>
    </message>
    <message>
        <source>Up to four more warnings, in minutes before Termination, such as 5,1</source>
        <translation>Bis zu vier weitere Warnungen, in Minuten vor der Beendigung, etwa 5,1</translation>
    </message>
    <message>
        <source>Allow &amp;snoozing:</source>
        <translation>&amp;Schlummern erlauben:</translation>
    </message>
    <message>
        <source>Allow the warning to put Termination off (toggle)</source>
        <translation>Erlauben, die Beendigung aus der Warnung heraus zu verschieben (umschalten)</translation>
    </message>
    <message>
        <source>Minutes per snooze</source>
        <translation>Minuten je Verschiebung</translation>
    </message>
    <message>
        <source>Minutes that one snooze puts Termination off</source>
        <translation>Minuten, um die eine Verschiebung die Beendigung hinausschiebt</translation>
    </message>
    <message>
        <source>minutes, at most</source>
        <translation>Minuten, höchstens</translation>
    </message>
    <message>
        <source>Most snoozes</source>
        <translation>Höchstzahl der Verschiebungen</translation>
    </message>
    <message>
        <source>How many times Termination may be put off</source>
        <translation>Wie oft die Beendigung verschoben werden darf</translation>
    </message>
    <message>
        <source>Repeat On</source>
        <translation>Wiederholen am</translation>
    </message>
    <message>
        <source>Minutes to wait while another program blocks sleep</source>
        <translation>Wartezeit in Minuten, solange ein anderes Programm den Schlafmodus blockiert</translation>
    </message>
    <message>
        <source>Minutes to wait while another program blocks sleep, then ask again (0: do not wait)</source>
        <translation>Wartezeit in Minuten, solange ein anderes Programm den Schlafmodus blockiert; danach wird erneut angefragt (0: nicht warten)</translation>
    </message>
    <message>
        <source>%1 (needs your password)</source>
        <translation>%1 (erfordert Ihr Passwort)</translation>
    </message>
    <message>
        <source>At the &amp;moment of the date and time</source>
        <translation>Zum &amp;Zeitpunkt von Datum und Uhrzeit</translation>
    </message>
    <message>
        <source>Terminate at the date and time set on their pages</source>
        <translation>Zu Datum und Uhrzeit beenden, die auf ihren Seiten eingestellt sind</translation>
    </message>
    <message>
        <source>When a &amp;program ends</source>
        <translation>Wenn ein &amp;Programm endet</translation>
    </message>
    <message>
        <source>Terminate when every program of these names has ended</source>
        <translation>Beenden, wenn jedes Programm dieser Namen beendet ist</translation>
    </message>
    <message>
        <source>P&amp;rograms:</source>
        <translation>Pro&amp;gramme:</translation>
    </message>
    <message>
        <source>The names of the programs, separated by commas (firefox, rsync)</source>
        <translation>Die Namen der Programme, durch Kommas getrennt (firefox, rsync)</translation>
    </message>
    <message>
        <source>When I have been &amp;away</source>
        <translation>Wenn ich &amp;abwesend war</translation>
    </message>
    <message>
        <source>Terminate when no key or mouse has been used for these minutes</source>
        <translation>Beenden, wenn diese Minuten lang weder Tastatur noch Maus benutzt wurden</translation>
    </message>
    <message>
        <source>Minutes away</source>
        <translation>Minuten Abwesenheit</translation>
    </message>
    <message>
        <source>Minutes without input, from 1 to 999</source>
        <translation>Minuten ohne Eingabe, von 1 bis 999</translation>
    </message>
    <message>
        <source>The date and time stand as the &amp;latest moment</source>
        <translation>Datum und Uhrzeit gelten als &amp;spätester Zeitpunkt</translation>
    </message>
    <message>
        <source>Terminate at the date and time at the latest, even if the program has not ended or you have not been away (toggle)</source>
        <translation>Spätestens zu Datum und Uhrzeit beenden, auch wenn das Programm nicht beendet ist oder Sie nicht abwesend waren (ein/aus)</translation>
    </message>
    <message>
        <source>HaltBox can wait for programs to end, such as a download or a backup, or for you to be away, and then Terminate after the warning. A program is known by its name, as the system lists it.</source>
        <translation>HaltBox kann warten, bis Programme enden, etwa ein Download oder eine Sicherung, oder bis Sie abwesend sind, und dann nach der Warnung beenden. Ein Programm wird an seinem Namen erkannt, wie das System ihn auflistet.</translation>
    </message>
    <message>
        <source>Please enter the name of at least one program.</source>
        <translation>Bitte geben Sie den Namen mindestens eines Programms ein.</translation>
    </message>
    <message>
        <source>A program&apos;s name cannot hold &quot;/&quot;: %1</source>
        <translation>Der Name eines Programms darf kein „/“ enthalten: %1</translation>
    </message>
    <message>
        <source>Please enter from 1 to 999 minutes away.</source>
        <translation>Bitte geben Sie 1 bis 999 Minuten Abwesenheit ein.</translation>
    </message>
    <message>
        <source>HaltBox cannot tell when you are away: %1</source>
        <translation>HaltBox kann nicht erkennen, wann Sie abwesend sind: %1</translation>
    </message>
    <message>
        <source>this system offers no idle source.</source>
        <translation>dieses System bietet keine Quelle für die Abwesenheit.</translation>
    </message>
    <message>
        <source>the idle sources are still being asked.</source>
        <translation>die Quellen für die Abwesenheit werden noch abgefragt.</translation>
    </message>
    <message>
        <source>Idle source: %1</source>
        <translation>Quelle der Abwesenheit: %1</translation>
    </message>
    <message>
        <source>No idle source: %1</source>
        <translation>Keine Quelle der Abwesenheit: %1</translation>
    </message>
    <message>
        <source>MM</source>
        <comment>the month in a date&apos;s pattern</comment>
        <translation>MM</translation>
    </message>
    <message>
        <source>DD</source>
        <comment>the day in a date&apos;s pattern</comment>
        <translation>TT</translation>
    </message>
    <message>
        <source>YYYY</source>
        <comment>the year in a date&apos;s pattern</comment>
        <translation>JJJJ</translation>
    </message>
    <message>
        <source>Choose the date on a calendar</source>
        <translation>Datum im Kalender wählen</translation>
    </message>
    <message>
        <source>Dates are entered in %1 format. For example, 11th August 2000 would be %2.</source>
        <translation>Das Datum wird im Format %1 eingegeben. Der 11. August 2000 wäre zum Beispiel %2.</translation>
    </message>
    <message numerus="yes">
        <source>Terminate Window&amp;s %n minutes after it starts.</source>
        <translation>
            <numerusform>Sitzung &amp;beenden %n Minute nach ihrem Start.</numerusform>
            <numerusform>Sitzung &amp;beenden %n Minuten nach ihrem Start.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>&amp;Display message %n minute(s) before Termination.</source>
        <translation>
            <numerusform>Meldung &amp;zeigen %n Minute vor der Beendigung.</numerusform>
            <numerusform>Meldung &amp;zeigen %n Minuten vor der Beendigung.</numerusform>
        </translation>
    </message>
    <message>
        <source>Repeat at the same time of day on each day checked, in place of the date or the weekday</source>
        <translation>An jedem markierten Tag zur selben Uhrzeit wiederholen, statt an Datum oder Wochentag</translation>
    </message>
    <message numerus="yes">
        <source>&amp;Wait up to %n minutes while another program blocks sleep.</source>
        <translation>
            <numerusform>&amp;Warten: höchstens %n Minute, solange ein anderes Programm den Ruhezustand blockiert.</numerusform>
            <numerusform>&amp;Warten: höchstens %n Minuten, solange ein anderes Programm den Ruhezustand blockiert.</numerusform>
        </translation>
    </message>
    <message>
        <source>%1 (not available on this machine)</source>
        <translation>%1 (auf diesem Rechner nicht verfügbar)</translation>
    </message>
    <message>
        <source>times</source>
        <translation>Mal</translation>
    </message>
    <message numerus="yes">
        <source>&amp;Idle for %n minutes.</source>
        <translation>
            <numerusform>&amp;Für %n Minute abwesend.</numerusform>
            <numerusform>&amp;Für %n Minuten abwesend.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>haltbox::SettingsRules</name>
    <message>
        <source>The password must be at least 5 characters in length.</source>
        <translation>Das Passwort muss mindestens 5 Zeichen lang sein.</translation>
    </message>
    <message>
        <source>Please enter something for the Question and Answer.</source>
        <translation>Bitte geben Sie eine Erinnerungsfrage und eine Antwort ein.</translation>
    </message>
    <message>
        <source>The Reminder Answer must be at least 6 characters in length.</source>
        <translation>Die Erinnerungsantwort muss mindestens 6 Zeichen lang sein.</translation>
    </message>
    <message>
        <source>The entered date has already passed.</source>
        <translation>Das eingegebene Datum liegt bereits in der Vergangenheit.</translation>
    </message>
    <message>
        <source>The time you specified has already passed.</source>
        <translation>Die angegebene Uhrzeit ist bereits verstrichen.</translation>
    </message>
    <message>
        <source>In order to use the Weekday feature, you must select a day from the dropdown list.</source>
        <translation>Um einen Wochentag zu verwenden, müssen Sie einen Tag aus der Liste wählen.</translation>
    </message>
    <message>
        <source>Please enter a valid value for the number of minutes before Termination to display the message.</source>
        <translation>Bitte geben Sie einen gültigen Wert für die Minuten vor der Beendigung ein, zu denen die Meldung erscheinen soll.</translation>
    </message>
    <message>
        <source>To use the custom message feature, please enter a custom message.</source>
        <translation>Um einen eigenen Text zu verwenden, geben Sie bitte einen Text ein.</translation>
    </message>
    <message>
        <source>Invalid month entered. Please try again.</source>
        <translation>Ungültiger Monat. Bitte versuchen Sie es erneut.</translation>
    </message>
    <message>
        <source>Invalid day entered. Please try again.</source>
        <translation>Ungültiger Tag. Bitte versuchen Sie es erneut.</translation>
    </message>
    <message>
        <source>Invalid year entered. Please try again.</source>
        <translation>Ungültiges Jahr. Bitte versuchen Sie es erneut.</translation>
    </message>
    <message>
        <source>Invalid hour entered. Please try again.</source>
        <translation>Ungültige Stunde. Bitte versuchen Sie es erneut.</translation>
    </message>
    <message>
        <source>Invalid minute entered. Please try again.</source>
        <translation>Ungültige Minute. Bitte versuchen Sie es erneut.</translation>
    </message>
    <message>
        <source>Invalid second entered. Please try again.</source>
        <translation>Ungültige Sekunde. Bitte versuchen Sie es erneut.</translation>
    </message>
    <message>
        <source>Please enter a valid value.</source>
        <translation>Bitte geben Sie einen gültigen Wert ein.</translation>
    </message>
    <message>
        <source>Please enter a non-zero value.</source>
        <translation>Bitte geben Sie einen Wert ungleich null ein.</translation>
    </message>
    <message>
        <source>access was denied</source>
        <translation>der Zugriff wurde verweigert</translation>
    </message>
    <message>
        <source>the settings file stayed busy</source>
        <translation>die Einstellungsdatei blieb belegt</translation>
    </message>
    <message>
        <source>the settings file is damaged</source>
        <translation>die Einstellungsdatei ist beschädigt</translation>
    </message>
    <message>
        <source>the settings file cannot be opened</source>
        <translation>die Einstellungsdatei lässt sich nicht öffnen</translation>
    </message>
    <message>
        <source>the settings file cannot be read</source>
        <translation>die Einstellungsdatei lässt sich nicht lesen</translation>
    </message>
    <message>
        <source>the settings file cannot be written (the disk may be full or read-only)</source>
        <translation>die Einstellungsdatei lässt sich nicht schreiben (der Datenträger ist vielleicht voll oder schreibgeschützt)</translation>
    </message>
    <message>
        <source>error %1</source>
        <translation>Fehler %1</translation>
    </message>
    <message>
        <source>The later warnings must be at most four whole numbers of minutes, separated by commas, each smaller than the one before it and than the warning&apos;s minutes (such as 5,1).</source>
        <translation>Die späteren Warnungen müssen höchstens vier ganze Minutenzahlen sein, durch Kommas getrennt, jede kleiner als die vorige und als die Minuten der Warnung (etwa 5,1).</translation>
    </message>
    <message>
        <source>The minutes of a snooze must be a whole number from 1 to 120.</source>
        <translation>Die Minuten einer Verschiebung müssen eine ganze Zahl von 1 bis 120 sein.</translation>
    </message>
    <message>
        <source>The number of snoozes must be a whole number from 1 to 99.</source>
        <translation>Die Zahl der Verschiebungen muss eine ganze Zahl von 1 bis 99 sein.</translation>
    </message>
</context>
<context>
    <name>haltbox::SettingsSchema</name>
    <message>
        <source>a policy does not take a password in this form: a password set by policy is given as a crypt(3) hash, in approh or spproh</source>
        <translation>eine Richtlinie nimmt kein Kennwort in dieser Form: ein durch Richtlinie gesetztes Kennwort wird als crypt(3)-Hash angegeben, in approh oder spproh</translation>
    </message>
    <message>
        <source>a policy gives no password reminder, which shows the password back: a password set by policy is given as a hash (approh, spproh)</source>
        <translation>eine Richtlinie gibt keine Kennworterinnerung, die das Kennwort wieder zeigt: ein durch Richtlinie gesetztes Kennwort wird als Hash angegeben (approh, spproh)</translation>
    </message>
    <message>
        <source>a password hash is given by a policy only, in policies.reg</source>
        <translation>ein Kennwort-Hash wird nur von einer Richtlinie angegeben, in policies.reg</translation>
    </message>
    <message>
        <source>HaltBox has no setting of this name</source>
        <translation>HaltBox hat keine Einstellung dieses Namens</translation>
    </message>
    <message>
        <source>HaltBox has no setting of this name; did you mean %1?</source>
        <translation>HaltBox hat keine Einstellung dieses Namens; war %1 gemeint?</translation>
    </message>
    <message>
        <source>it must be &quot;0&quot; or &quot;1&quot;, not %1</source>
        <translation>er muss &quot;0&quot; oder &quot;1&quot; sein, nicht %1</translation>
    </message>
    <message>
        <source>it must be a whole number from %1 to %2, not %3</source>
        <translation>er muss eine ganze Zahl von %1 bis %2 sein, nicht %3</translation>
    </message>
    <message>
        <source>it must be drive letters A to Z without separators, not %1</source>
        <translation>er muss aus Laufwerksbuchstaben A bis Z ohne Trennzeichen bestehen, nicht %1</translation>
    </message>
    <message>
        <source>every folder of the list must be an absolute path</source>
        <translation>jeder Ordner der Liste muss ein absoluter Pfad sein</translation>
    </message>
    <message>
        <source>it is not a text in the scrambled form that HaltBox stores</source>
        <translation>er ist kein Text in der verschleierten Form, in der HaltBox Texte speichert</translation>
    </message>
    <message>
        <source>it must be a crypt(3) password hash beginning with %1</source>
        <translation>er muss ein crypt(3)-Kennwort-Hash sein, der mit %1 beginnt</translation>
    </message>
    <message>
        <source>it must be a text (&quot;...&quot;), not a value of another type</source>
        <translation>er muss ein Text (&quot;...&quot;) sein, kein Wert eines anderen Typs</translation>
    </message>
    <message>
        <source>password protection is switched on, but the policy gives no password hash (%1)</source>
        <translation>der Kennwortschutz ist eingeschaltet, aber die Richtlinie gibt keinen Kennwort-Hash an (%1)</translation>
    </message>
    <message>
        <source>this value is given by a policy only, in policies.reg</source>
        <translation>dieser Wert wird nur von einer Richtlinie gesetzt, in policies.reg</translation>
    </message>
    <message>
        <source>every name of the list must be a program&apos;s name, without &quot;/&quot;</source>
        <translation>jeder Name der Liste muss ein Programmname sein, ohne &quot;/&quot;</translation>
    </message>
</context>
<context>
    <name>haltbox::SettingsStore</name>
    <message>
        <source>the file is damaged, or it is not a settings store of HaltBox</source>
        <translation>die Datei ist beschädigt oder kein Einstellungsspeicher von HaltBox</translation>
    </message>
    <message>
        <source>another program kept the file busy</source>
        <translation>ein anderes Programm hielt die Datei belegt</translation>
    </message>
    <message>
        <source>the file was written by a later version of HaltBox</source>
        <translation>die Datei wurde von einer neueren Version von HaltBox geschrieben</translation>
    </message>
    <message>
        <source>reading the file is not permitted</source>
        <translation>das Lesen der Datei ist nicht erlaubt</translation>
    </message>
    <message>
        <source>the file cannot be read (error %1)</source>
        <translation>die Datei lässt sich nicht lesen (Fehler %1)</translation>
    </message>
    <message>
        <source>it is a symbolic link to nothing</source>
        <translation>das ist eine symbolische Verknüpfung ins Leere</translation>
    </message>
    <message>
        <source>it is a folder, not a file</source>
        <translation>das ist ein Ordner, keine Datei</translation>
    </message>
    <message>
        <source>it is not a regular file</source>
        <translation>das ist keine gewöhnliche Datei</translation>
    </message>
</context>
<context>
    <name>haltbox::SplashScreen</name>
    <message>
        <source>Ends your session on time</source>
        <translation>Beendet Ihre Sitzung pünktlich</translation>
    </message>
</context>
<context>
    <name>haltbox::Startup</name>
    <message>
        <source>Today&apos;s moment for Automatic Termination at start-up has already passed, so Automatic Termination was not activated.</source>
        <translation>Der heutige Zeitpunkt der automatischen Beendigung beim Start ist bereits verstrichen. Die automatische Beendigung wurde daher nicht aktiviert.</translation>
    </message>
</context>
<context>
    <name>haltbox::StartupProcedure</name>
    <message>
        <source>The administrator has changed HaltBox&apos;s system settings. The change applies the next time you log in.</source>
        <translation>Der Administrator hat die Systemeinstellungen von HaltBox geändert. Die Änderung gilt ab Ihrer nächsten Anmeldung.</translation>
    </message>
</context>
<context>
    <name>haltbox::SystemLayer</name>
    <message>
        <source>HaltBox could not use the system settings file %1: %2.

The settings of that file are not used; everything else is as usual.</source>
        <translation>HaltBox konnte die Systemeinstellungsdatei %1 nicht verwenden: %2.

Die Einstellungen dieser Datei werden nicht verwendet; alles andere ist wie gewohnt.</translation>
    </message>
    <message>
        <source>line %1: %2</source>
        <translation>Zeile %1: %2</translation>
    </message>
    <message>
        <source>the key HKEY_LOCAL_MACHINE\%1 does not belong in this file, which holds HKEY_LOCAL_MACHINE\%2</source>
        <translation>der Schlüssel HKEY_LOCAL_MACHINE\%1 gehört nicht in diese Datei, die HKEY_LOCAL_MACHINE\%2 enthält</translation>
    </message>
    <message>
        <source>a system file cannot delete keys or values</source>
        <translation>eine Systemdatei kann keine Schlüssel oder Werte löschen</translation>
    </message>
    <message>
        <source>the file is larger than 1 MiB</source>
        <translation>die Datei ist größer als 1 MiB</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>The system settings file %1 holds values that HaltBox does not use:

%2

Every other value of that file is used.</source>
        <translation>Die Systemeinstellungsdatei %1 enthält Werte, die HaltBox nicht verwendet:

%2

Alle anderen Werte dieser Datei werden verwendet.</translation>
    </message>
    <message>
        <source>%1 cannot be examined</source>
        <translation>%1 lässt sich nicht prüfen</translation>
    </message>
    <message>
        <source>%1 is a symbolic link</source>
        <translation>%1 ist eine symbolische Verknüpfung</translation>
    </message>
    <message>
        <source>%1 does not belong to root</source>
        <translation>%1 gehört nicht root</translation>
    </message>
    <message>
        <source>%1 can be written by users other than root</source>
        <translation>%1 kann von anderen Benutzern als root geändert werden</translation>
    </message>
    <message>
        <source>it is not protected from changes by users: %1</source>
        <translation>sie ist nicht vor Änderungen durch Benutzer geschützt: %1</translation>
    </message>
    <message>
        <source>The system settings file %1 gives a deactivation password (%2) in a form that every user can read back, so it is not used, and Automatic Termination may not be deactivated. A policy gives the password as a hash: approh or spproh.</source>
        <translation>Die Systemeinstellungsdatei %1 enthält ein Deaktivierungskennwort (%2) in einer Form, die jeder Benutzer zurücklesen kann. Es wird daher nicht verwendet, und die automatische Beendigung darf nicht deaktiviert werden. Eine Richtlinie gibt das Kennwort als Hash an: approh oder spproh.</translation>
    </message>
    <message>
        <source>The system settings file %1 gives a deactivation password hash (%2) that this system cannot check, so Automatic Termination may not be deactivated.</source>
        <translation>Die Systemeinstellungsdatei %1 enthält einen Hash des Deaktivierungskennworts (%2), den dieses System nicht prüfen kann. Die automatische Beendigung darf daher nicht deaktiviert werden.</translation>
    </message>
    <message>
        <source>the password is in a form that every user can read back; it is not used, and deactivation is not allowed</source>
        <translation>das Kennwort liegt in einer Form vor, die jeder Benutzer zurücklesen kann; es wird nicht verwendet, und das Deaktivieren ist nicht erlaubt</translation>
    </message>
    <message>
        <source>this system cannot check the password hash; deactivation is not allowed</source>
        <translation>dieses System kann den Kennwort-Hash nicht prüfen; das Deaktivieren ist nicht erlaubt</translation>
    </message>
</context>
<context>
    <name>haltbox::TerminationType</name>
    <message>
        <source>&amp;Log Off</source>
        <translation>&amp;Abmelden</translation>
    </message>
    <message>
        <source>Logging off on %1 at %2</source>
        <translation>Abmeldung am %1 um %2</translation>
    </message>
    <message>
        <source>Forcefully Logging off on %1 at %2</source>
        <translation>Erzwungene Abmeldung am %1 um %2</translation>
    </message>
    <message>
        <source>HaltBox is logging off Windows at %1 %2</source>
        <translation>HaltBox meldet die Sitzung am %1 um %2 ab.</translation>
    </message>
    <message>
        <source>HaltBox is forcefully logging off Windows at %1 %2</source>
        <translation>HaltBox meldet die Sitzung am %1 um %2 zwangsweise ab.</translation>
    </message>
    <message>
        <source>Are you sure you wish to log off the current user?</source>
        <translation>Möchten Sie den aktuellen Benutzer wirklich abmelden?</translation>
    </message>
    <message>
        <source>Are you sure you wish to forcefully log off the current user?</source>
        <translation>Möchten Sie den aktuellen Benutzer wirklich zwangsweise abmelden?</translation>
    </message>
    <message>
        <source>&amp;Shutdown</source>
        <translation>&amp;Herunterfahren</translation>
    </message>
    <message>
        <source>Shutting down on %1 at %2</source>
        <translation>Herunterfahren am %1 um %2</translation>
    </message>
    <message>
        <source>Forcefully Shutting down on %1 at %2</source>
        <translation>Erzwungenes Herunterfahren am %1 um %2</translation>
    </message>
    <message>
        <source>HaltBox is shutting down this machine at %1 %2</source>
        <translation>HaltBox fährt diesen Rechner am %1 um %2 herunter.</translation>
    </message>
    <message>
        <source>HaltBox is forcefully shutting down this machine at %1 %2</source>
        <translation>HaltBox fährt diesen Rechner am %1 um %2 zwangsweise herunter.</translation>
    </message>
    <message>
        <source>Are you sure you wish to shut down this machine?</source>
        <translation>Möchten Sie diesen Rechner wirklich herunterfahren?</translation>
    </message>
    <message>
        <source>Are you sure you wish to forcefully shut down this machine?</source>
        <translation>Möchten Sie diesen Rechner wirklich zwangsweise herunterfahren?</translation>
    </message>
    <message>
        <source>&amp;Reboot</source>
        <translation>&amp;Neu starten</translation>
    </message>
    <message>
        <source>Rebooting on %1 at %2</source>
        <translation>Neustart am %1 um %2</translation>
    </message>
    <message>
        <source>Forcefully Rebooting on %1 at %2</source>
        <translation>Erzwungener Neustart am %1 um %2</translation>
    </message>
    <message>
        <source>HaltBox is rebooting this machine at %1 %2</source>
        <translation>HaltBox startet diesen Rechner am %1 um %2 neu.</translation>
    </message>
    <message>
        <source>HaltBox is forcefully rebooting this machine at %1 %2</source>
        <translation>HaltBox startet diesen Rechner am %1 um %2 zwangsweise neu.</translation>
    </message>
    <message>
        <source>Are you sure you wish to reboot this machine?</source>
        <translation>Möchten Sie diesen Rechner wirklich neu starten?</translation>
    </message>
    <message>
        <source>Are you sure you wish to forcefully reboot this machine?</source>
        <translation>Möchten Sie diesen Rechner wirklich zwangsweise neu starten?</translation>
    </message>
    <message>
        <source>HaltBox could not log off the current user: %1.</source>
        <translation>HaltBox konnte den aktuellen Benutzer nicht abmelden: %1.</translation>
    </message>
    <message>
        <source>HaltBox could not forcefully log off the current user: %1.</source>
        <translation>HaltBox konnte den aktuellen Benutzer nicht zwangsweise abmelden: %1.</translation>
    </message>
    <message>
        <source>HaltBox could not shut down this machine: %1.</source>
        <translation>HaltBox konnte diesen Rechner nicht herunterfahren: %1.</translation>
    </message>
    <message>
        <source>HaltBox could not forcefully shut down this machine: %1.</source>
        <translation>HaltBox konnte diesen Rechner nicht zwangsweise herunterfahren: %1.</translation>
    </message>
    <message>
        <source>HaltBox could not reboot this machine: %1.</source>
        <translation>HaltBox konnte diesen Rechner nicht neu starten: %1.</translation>
    </message>
    <message>
        <source>HaltBox could not forcefully reboot this machine: %1.</source>
        <translation>HaltBox konnte diesen Rechner nicht zwangsweise neu starten: %1.</translation>
    </message>
    <message>
        <source>S&amp;uspend</source>
        <translation>&amp;Bereitschaft</translation>
    </message>
    <message>
        <source>Suspending the computer on %1 at %2</source>
        <translation>Bereitschaft am %1 um %2</translation>
    </message>
    <message>
        <source>HaltBox will suspend the computer on %1 at %2.</source>
        <translation>HaltBox versetzt den Rechner am %1 um %2 in Bereitschaft.</translation>
    </message>
    <message>
        <source>Are you sure you wish to suspend the computer?</source>
        <translation>Möchten Sie den Rechner wirklich in Bereitschaft versetzen?</translation>
    </message>
    <message>
        <source>HaltBox could not suspend the computer: %1.</source>
        <translation>HaltBox konnte den Rechner nicht in Bereitschaft versetzen: %1.</translation>
    </message>
    <message>
        <source>&amp;Hibernate</source>
        <translation>&amp;Ruhezustand</translation>
    </message>
    <message>
        <source>Hibernating the computer on %1 at %2</source>
        <translation>Ruhezustand am %1 um %2</translation>
    </message>
    <message>
        <source>HaltBox will hibernate the computer on %1 at %2.</source>
        <translation>HaltBox versetzt den Rechner am %1 um %2 in den Ruhezustand.</translation>
    </message>
    <message>
        <source>Are you sure you wish to hibernate the computer?</source>
        <translation>Möchten Sie den Rechner wirklich in den Ruhezustand versetzen?</translation>
    </message>
    <message>
        <source>HaltBox could not hibernate the computer: %1.</source>
        <translation>HaltBox konnte den Rechner nicht in den Ruhezustand versetzen: %1.</translation>
    </message>
    <message>
        <source>Hy&amp;brid Sleep</source>
        <translation>H&amp;ybrider Ruhezustand</translation>
    </message>
    <message>
        <source>Putting the computer into hybrid sleep on %1 at %2</source>
        <translation>Hybrider Ruhezustand am %1 um %2</translation>
    </message>
    <message>
        <source>HaltBox will put the computer into hybrid sleep on %1 at %2.</source>
        <translation>HaltBox versetzt den Rechner am %1 um %2 in den hybriden Ruhezustand.</translation>
    </message>
    <message>
        <source>Are you sure you wish to put the computer into hybrid sleep?</source>
        <translation>Möchten Sie den Rechner wirklich in den hybriden Ruhezustand versetzen?</translation>
    </message>
    <message>
        <source>HaltBox could not put the computer into hybrid sleep: %1.</source>
        <translation>HaltBox konnte den Rechner nicht in den hybriden Ruhezustand versetzen: %1.</translation>
    </message>
    <message>
        <source>Suspend &amp;then Hibernate</source>
        <translation>Bereitschaft, &amp;dann Ruhezustand</translation>
    </message>
    <message>
        <source>Suspending, then hibernating the computer on %1 at %2</source>
        <translation>Bereitschaft, dann Ruhezustand am %1 um %2</translation>
    </message>
    <message>
        <source>HaltBox will suspend, then hibernate the computer on %1 at %2.</source>
        <translation>HaltBox versetzt den Rechner am %1 um %2 in Bereitschaft und dann in den Ruhezustand.</translation>
    </message>
    <message>
        <source>Are you sure you wish to suspend, then hibernate the computer?</source>
        <translation>Möchten Sie den Rechner wirklich in Bereitschaft und dann in den Ruhezustand versetzen?</translation>
    </message>
    <message>
        <source>HaltBox could not suspend, then hibernate the computer: %1.</source>
        <translation>HaltBox konnte den Rechner nicht in Bereitschaft und dann in den Ruhezustand versetzen: %1.</translation>
    </message>
    <message>
        <source>Loc&amp;k</source>
        <translation>&amp;Sperren</translation>
    </message>
    <message>
        <source>Locking the screen on %1 at %2</source>
        <translation>Bildschirmsperre am %1 um %2</translation>
    </message>
    <message>
        <source>HaltBox will lock the screen on %1 at %2.</source>
        <translation>HaltBox sperrt den Bildschirm am %1 um %2.</translation>
    </message>
    <message>
        <source>Are you sure you wish to lock the screen?</source>
        <translation>Möchten Sie den Bildschirm wirklich sperren?</translation>
    </message>
    <message>
        <source>HaltBox could not lock the screen: %1.</source>
        <translation>HaltBox konnte den Bildschirm nicht sperren: %1.</translation>
    </message>
</context>
<context>
    <name>haltbox::Trigger</name>
    <message>
        <source>%1 ended at %2; logging off at %3</source>
        <translation>%1 wurde um %2 beendet; Abmeldung um %3</translation>
    </message>
    <message>
        <source>You have been away since %1; logging off at %2</source>
        <translation>Sie sind seit %1 abwesend; Abmeldung um %2</translation>
    </message>
    <message>
        <source>%1 ended at %2; rebooting at %3</source>
        <translation>%1 wurde um %2 beendet; Neustart um %3</translation>
    </message>
    <message>
        <source>You have been away since %1; rebooting at %2</source>
        <translation>Sie sind seit %1 abwesend; Neustart um %2</translation>
    </message>
    <message>
        <source>%1 ended at %2; shutting down at %3</source>
        <translation>%1 wurde um %2 beendet; Herunterfahren um %3</translation>
    </message>
    <message>
        <source>You have been away since %1; shutting down at %2</source>
        <translation>Sie sind seit %1 abwesend; Herunterfahren um %2</translation>
    </message>
    <message>
        <source>away for %1 min</source>
        <translation>%1 Min. abwesend</translation>
    </message>
</context>
<context>
    <name>haltbox::WarningDialog</name>
    <message>
        <source>Message</source>
        <translation>Nachricht</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>Snooze %1 min</source>
        <translation>Schlummern: %1 Min.</translation>
    </message>
</context>
<context>
    <name>haltbox::WindowHelpers</name>
    <message>
        <source>An unexpected error has occured. %1 - %2</source>
        <translation>Ein unerwarteter Fehler ist aufgetreten. %1 – %2</translation>
    </message>
</context>
</TS>
