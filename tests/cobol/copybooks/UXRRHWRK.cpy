      * Stand-in for the run-time copybook UXRRHWRK of the target system, for
      * the syntax check of generated programs: it declares the names
      * that generated programs use, with the kind of item they need.
       01  UXRRHWRK-STAND-IN.
           05  QYZBINWK PIC S9(8) COMP.
           05  QYZBINWK2 PIC S9(8) COMP.
           05  QYZCALLER PIC X(8).
           05  QYZCHRWK8 PIC X(8).
           05  QYZDLPSB PIC X(8).
           05  QYZDLRST PIC S9(8) COMP.
           05  QYZDUMMY-ARGUMENT PIC X(1).
           05  QYZDTW-TIME PIC S9(15) COMP-3.
           05  QYZDTW-WORK-MASK PIC X(64).
           05  FILLER PIC X.
             88  QYZFLO-NO VALUE "N".
           05  FILLER PIC X.
             88  QYZFLO-YES VALUE "Y".
           05  QYZFORCT PIC S9(8) COMP.
           05  QYZFRO PIC S9(8) COMP.
           05  QYZGOTO-NUM PIC S9(8) COMP.
           05  QYZGOTO-SET PIC S9(8) COMP.
           05  QYZIOP-NLS-CODE PIC X(3).
           05  FILLER PIC X.
             88  QYZITEM-MODIFIED VALUE "Y".
           05  FILLER PIC X.
             88  QYZITEM-NOT-MODIFIED VALUE "N".
           05  QYZLTERM PIC X(8).
           05  QYZMAP-INDEX PIC S9(4) COMP.
           05  FILLER PIC X.
             88  QYZPARM-MAPS-VALID VALUE "Y".
             88  QYZPARM-MAPS-INVALID VALUE "N".
           05  QYZPOINTER-PTR USAGE POINTER.
           05  QYZPOINTER-CHA REDEFINES QYZPOINTER-PTR PIC X(4).
           05  QYZPROGM PIC X(8).
      * The number of the main process that an error routine enters
      * through the router, kept for the router's GO TO ... DEPENDING ON.
           05  QYZROUTER PIC S9(4) COMP.
             88  QYZROUTER-YES VALUES 1 THRU 9999.
           05  QYZROUTER1 PIC S9(4) COMP.
           05  QYZSEGTR PIC X(8).
           05  QYZSEGTR-SAVE PIC X(8).
           05  QYZSTRING1 PIC X(64).
           05  QYZSTRING2 PIC X(64).
           05  QYZUSR PIC X(8).
           05  QYZUSRID PIC X(8).
           05  QYZWORK-INDEX PIC S9(8) COMP.
           05  QYZWORK-TIMER-SECONDS PIC S9(8) COMP.
           05  QYZWRK-INIT-STORAGE PIC X.
           05  QYZWRK-NEXT-SCB-PTR USAGE POINTER.
      * The date and time work fields of the date and time special words:
      * each word with the kind and length of its special word, the long
      * forms over the century and the short form.
       01  UXRRHWRK-DATES.
           05  QYZDTE-VALUE.
             10  QYZDTE-CC PIC 9(2).
             10  QYZDTE PIC 9(6).
             10  FILLER REDEFINES QYZDTE.
               15  QYZDTE-YY PIC 9(2).
               15  QYZDTE-MM PIC 9(2).
               15  QYZDTE-DD PIC 9(2).
           05  QYZDTEL REDEFINES QYZDTE-VALUE PIC 9(8).
           05  FILLER REDEFINES QYZDTE-VALUE.
             10  QYZDTE-YYYY PIC 9(4).
             10  FILLER PIC X(4).
           05  QYZDTELC PIC X(10).
           05  QYZDAY-VALUE.
             10  QYZDAY-CC PIC 9(2).
             10  QYZDAY PIC 9(5).
             10  FILLER REDEFINES QYZDAY.
               15  QYZDAY-YY PIC 9(2).
               15  QYZDAY-DDD PIC 9(3).
           05  QYZDAYL REDEFINES QYZDAY-VALUE PIC 9(7).
           05  FILLER REDEFINES QYZDAY-VALUE.
             10  QYZDAY-YYYY PIC 9(4).
             10  FILLER PIC X(3).
           05  QYZDAYLC PIC X(8).
           05  QYZTIM PIC X(8).
           05  QYZTIMWK.
             10  QYZTIMWK-HHMMSS PIC 9(6).
             10  FILLER PIC 9(2).
