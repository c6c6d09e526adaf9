<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="el">
<context>
    <name>QObject</name>
    <message>
        <source>Bluetooth is turned off</source>
        <translation>Το Bluetooth είναι απενεργοποιημένο</translation>
    </message>
    <message>
        <source>Bluetooth not available</source>
        <translation>Το Bluetooth δεν είναι διαθέσιμο</translation>
    </message>
    <message>
        <source>No Error</source>
        <translation>Κανένα σφάλμα</translation>
    </message>
    <message>
        <source>Coarse/Fine location permission is not enabled</source>
        <translation>Η άδεια κατά προσέγγιση/ακριβούς τοποθεσίας δεν είναι ενεργοποιημένη</translation>
    </message>
    <message>
        <source>Missing Location permission. Search is not possible</source>
        <translation>Λείπει η άδεια τοποθεσίας. Η αναζήτηση δεν είναι δυνατή</translation>
    </message>
    <message>
        <source>This platform is currently unsupported for beacon monitoring and ranging</source>
        <translation>Αυτή η πλατφόρμα δεν υποστηρίζει προς το παρόν την παρακολούθηση beacon και τη μέτρηση απόστασης</translation>
    </message>
    <message>
        <source>The Bluetooth adaptor is powered off, power it on before doing discovery</source>
        <translation>Ο προσαρμογέας Bluetooth είναι απενεργοποιημένος, ενεργοποιήστε τον πριν από την αναζήτηση συσκευών</translation>
    </message>
    <message>
        <source>Bluetooth unavailable or powered off</source>
        <translation>Το Bluetooth δεν είναι διαθέσιμο ή είναι απενεργοποιημένο</translation>
    </message>
    <message>
        <source>Device discovery is currently running. Please try after it completes</source>
        <translation>Η αναζήτηση συσκευών βρίσκεται ήδη σε εξέλιξη. Δοκιμάστε ξανά μόλις ολοκληρωθεί</translation>
    </message>
    <message>
        <source>Writing or reading from the device resulted in an error</source>
        <translation>Παρουσιάστηκε σφάλμα κατά την εγγραφή στη συσκευή ή την ανάγνωση από αυτήν</translation>
    </message>
    <message>
        <source>An unknown error has occurred</source>
        <translation>Παρουσιάστηκε άγνωστο σφάλμα</translation>
    </message>
    <message>
        <source>Creating session failed</source>
        <translation>Η δημιουργία της συνεδρίας απέτυχε</translation>
    </message>
    <message>
        <source>Cannot start region monitoring</source>
        <translation>Δεν είναι δυνατή η έναρξη της παρακολούθησης περιοχής</translation>
    </message>
    <message>
        <source>Cannot start region ranging</source>
        <translation>Δεν είναι δυνατή η έναρξη της μέτρησης απόστασης στην περιοχή</translation>
    </message>
    <message>
        <source>Cannot stop region monitoring</source>
        <translation>Δεν είναι δυνατή η διακοπή της παρακολούθησης περιοχής</translation>
    </message>
    <message>
        <source>Cannot stop region ranging</source>
        <translation>Δεν είναι δυνατή η διακοπή της μέτρησης απόστασης στην περιοχή</translation>
    </message>
    <message>
        <source> is not a valid UUID.</source>
        <translation> δεν είναι έγκυρο UUID.</translation>
    </message>
    <message>
        <source>Unsupported combination of major and minor parameters</source>
        <translation>Ο συνδυασμός των παραμέτρων major και minor δεν υποστηρίζεται</translation>
    </message>
    <message>
        <source>LowEnergy controller disconnected</source>
        <translation>Η σύνδεση με τον ελεγκτή Bluetooth Low Energy διακόπηκε</translation>
    </message>
    <message>
        <source>Unsupported platform</source>
        <translation>Η πλατφόρμα δεν υποστηρίζεται</translation>
    </message>
    <message>
        <source>Write refused: the link is down and reconnecting</source>
        <translation>Η εγγραφή απορρίφθηκε: η σύνδεση έχει διακοπεί και επανασυνδέεται</translation>
    </message>
    <message>
        <source>Write refused: the device is not connected</source>
        <translation>Η εγγραφή απορρίφθηκε: η συσκευή δεν είναι συνδεδεμένη</translation>
    </message>
    <message>
        <source>The device offers no Bluetooth LE UART service (Nordic UART Service)</source>
        <translation>Η συσκευή δεν προσφέρει υπηρεσία UART μέσω Bluetooth LE (Nordic UART Service)</translation>
    </message>
    <message>
        <source>The device refused to send its UART data</source>
        <translation>Η συσκευή αρνήθηκε να στείλει τα δεδομένα UART της</translation>
    </message>
    <message>
        <source>The Bluetooth Low Energy link to the device was lost</source>
        <translation>Η σύνδεση Bluetooth Low Energy με τη συσκευή χάθηκε</translation>
    </message>
</context>
</TS>
