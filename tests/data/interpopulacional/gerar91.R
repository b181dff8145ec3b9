# Model 91's trial (interpopulation factorial in lattices at two locations,
# one plant per plot) and its REML fit by lme4: the numbers the engine's
# report is checked against (tests/test_fatorial_interpopulacional_execucao.cpp).
# Run once: Rscript gerar91.R  (writes modelo91.txt, prints the constants).
suppressMessages(library(lme4))
semente <- 93
set.seed(semente)
machos <- paste0("M", 1:4); femeas <- paste0("F", 1:3)
cruz <- expand.grid(macho = machos, femea = femeas, stringsAsFactors = FALSE)
cruz$codigo <- paste0(cruz$macho, cruz$femea)
gm <- setNames(rnorm(4, 0, 1.2), machos)
gf <- setNames(rnorm(3, 0, 0.9), femeas)
sca <- setNames(rnorm(12, 0, 1.2), cruz$codigo)
linhas <- list(); i <- 0
for (l in 1:2) {
  gl <- setNames(rnorm(12, 0, 0.8), cruz$codigo)   # cross at the location
  for (r in 1:3) {
    ordem <- sample(12)                            # the crosses' plots in this replicate
    for (ib in 1:3) {
      bloco_inc <- paste0("L", l, "R", r, "I", ib)
      ub <- rnorm(1, 0, 1.5)
      for (j in ordem[(4 * ib - 3):(4 * ib)]) {
        i <- i + 1
        c <- cruz[j, ]
        y <- 30 + 2 * l + 0.5 * r + gm[c$macho] + gf[c$femea] + sca[c$codigo] + gl[c$codigo] + ub + rnorm(1, 0, 0.7)
        linhas[[i]] <- data.frame(ind = i, macho = c$macho, bloco = paste0("L", l, "R", r), femea = c$femea,
                                  cruz = c$codigo, cruzloc = paste0(c$codigo, "L", l), binc = bloco_inc,
                                  arvore = 1, y = round(y, 2))
      }
    }
  }
}
d <- do.call(rbind, linhas)
write.table(d, "modelo91.txt", quote = FALSE, row.names = FALSE,
            col.names = c("Individuo", "Macho", "Bloco", "Femea", "Cruzamento", "CruzLocal", "BlocoInc", "Arvore", "Y"))
m <- lmer(y ~ bloco + (1 | macho) + (1 | femea) + (1 | cruz) + (1 | cruzloc) + (1 | binc), data = d, REML = TRUE,
          control = lmerControl(optimizer = "bobyqa", optCtrl = list(maxfun = 1e5)))
vc <- as.data.frame(VarCorr(m))
print(vc[, c("grp", "vcov")], digits = 10)
print(ranef(m)$macho, digits = 10)
