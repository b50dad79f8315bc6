<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>haltbox::DbusSessionExit</name>
    <message numerus="yes">
        <source>%n seconds</source>
        <translation>
            <numerusform>%n second</numerusform>
            <numerusform>%n seconds</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>haltbox::DisplayTexts</name>
    <message numerus="yes">
        <source>This window will automatically close in %n seconds.</source>
        <translation>
            <numerusform>This window will automatically close in %n second.</numerusform>
            <numerusform>This window will automatically close in %n seconds.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>haltbox::SettingsPage</name>
    <message numerus="yes">
        <source>Terminate Window&amp;s %n minutes after it starts.</source>
        <translation>
            <numerusform>Terminate Window&amp;s %n minute after it starts.</numerusform>
            <numerusform>Terminate Window&amp;s %n minutes after it starts.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>&amp;Display message %n minute(s) before Termination.</source>
        <translation>
            <numerusform>&amp;Display message %n minute before Termination.</numerusform>
            <numerusform>&amp;Display message %n minutes before Termination.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>&amp;Wait up to %n minutes while another program blocks sleep.</source>
        <translation>
            <numerusform>&amp;Wait up to %n minute while another program blocks sleep.</numerusform>
            <numerusform>&amp;Wait up to %n minutes while another program blocks sleep.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>&amp;Idle for %n minutes.</source>
        <translation>
            <numerusform>&amp;Idle for %n minute.</numerusform>
            <numerusform>&amp;Idle for %n minutes.</numerusform>
        </translation>
    </message>
</context>
</TS>
