<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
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
        <source>%1 second</source>
        <translation>%1 Sekunde</translation>
    </message>
    <message>
        <source>%1 seconds</source>
        <translation>%1 Sekunden</translation>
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
        <source>This window will automatically close in %1 seconds.</source>
        <translation>Dieses Fenster schließt sich in %1 Sekunden von selbst.</translation>
    </message>
    <message>
        <source>HaltBox - WARNING</source>
        <translation>HaltBox – WARNUNG</translation>
    </message>
    <message>
        <source>Please deactivate Automatic Termination before quitting HaltBox.</source>
        <translation>Bitte deaktivieren Sie die automatische Beendigung, bevor Sie HaltBox beenden.</translation>
    </message>
    <message>
        <source>Are you sure you wish to quit HaltBox?</source>
        <translation>Möchten Sie HaltBox wirklich beenden?</translation>
    </message>
    <message>
        <source>The help file [%1] could not be found in this application's directory [%2]. The help file appears to be missing.</source>
        <translation>Die Hilfedatei [%1] wurde im Programmverzeichnis [%2] nicht gefunden. Die Hilfedatei scheint zu fehlen.</translation>
    </message>
    <message>
        <source>An error was encountered while HaltBox was attempting to load the help file.</source>
        <translation>Beim Laden der Hilfedatei ist in HaltBox ein Fehler aufgetreten.</translation>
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
    <name>haltbox::Form1</name>
    <message>
        <source>Welcome to HaltBox.</source>
        <translation>Willkommen bei HaltBox.</translation>
    </message>
    <message>
        <source>Click the 'Settings...' button below to set options regarding Automatic Termination.</source>
        <translation>Klicken Sie unten auf „Einstellungen …“, um die automatische Beendigung einzurichten.</translation>
    </message>
    <message>
        <source>Once options have been set, click the 'Activate'  button to activate Automatic Termination.</source>
        <translation>Sind die Einstellungen vorgenommen, klicken Sie auf „Aktivieren“, um die automatische Beendigung zu aktivieren.</translation>
    </message>
    <message>
        <source>Click the 'Menu &gt;' button to display the HaltBox menu.</source>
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
        <translation>HaltBox &amp;beenden</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Abbrechen</translation>
    </message>
    <message>
        <source>&amp;HaltBox Now</source>
        <translation>HaltBox &amp;jetzt</translation>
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
</context>
<context>
    <name>haltbox::Form2</name>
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
</context>
<context>
    <name>haltbox::Form5</name>
    <message>
        <source>Message</source>
        <translation>Nachricht</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
</context>
<context>
    <name>haltbox::Form6</name>
    <message>
        <source>HaltBox - Clearing Folders...</source>
        <translation>HaltBox – Ordner werden geleert …</translation>
    </message>
</context>
<context>
    <name>haltbox::Form7</name>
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
    <name>haltbox::SettingsDialog</name>
    <message>
        <source>Pages</source>
        <translation>Seiten</translation>
    </message>
</context>
<context>
    <name>haltbox::SettingsPage</name>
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
        <source>Weekday</source>
        <translation>Wochentag</translation>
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
        <source>Minutes after start-up</source>
        <translation>Minuten nach dem Start</translation>
    </message>
    <message>
        <source>Minutes before Termination</source>
        <translation>Minuten vor der Beendigung</translation>
    </message>
    <message>
        <source>Custom message</source>
        <translation>Eigene Nachricht</translation>
    </message>
    <message>
        <source>Drives to eject</source>
        <translation>Auszuwerfende Laufwerke</translation>
    </message>
    <message>
        <source>Folders to clear</source>
        <translation>Zu leerende Ordner</translation>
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
        <source>HaltBox is logging off Windows at</source>
        <translation>HaltBox meldet die Sitzung ab am</translation>
    </message>
    <message>
        <source>HaltBox is forcefully logging off Windows at</source>
        <translation>HaltBox meldet die Sitzung zwangsweise ab am</translation>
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
        <source>HaltBox is shutting down this machine at</source>
        <translation>HaltBox fährt diesen Rechner herunter am</translation>
    </message>
    <message>
        <source>HaltBox is forcefully shutting down this machine at</source>
        <translation>HaltBox fährt diesen Rechner zwangsweise herunter am</translation>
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
        <source>HaltBox is rebooting this machine at</source>
        <translation>HaltBox startet diesen Rechner neu am</translation>
    </message>
    <message>
        <source>HaltBox is forcefully rebooting this machine at</source>
        <translation>HaltBox startet diesen Rechner zwangsweise neu am</translation>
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
</context>
<context>
    <name>haltbox::WindowHelpers</name>
    <message>
        <source>An unexpected error has occured. %1 - %2</source>
        <translation>Ein unerwarteter Fehler ist aufgetreten. %1 – %2</translation>
    </message>
</context>
</TS>
